/*
 * Runs installer downloads from request to saved file against loopback servers and checks the
 * outcome, the file's name and what remains in the folder. The fixture starts two servers; a test
 * sets their answers first and then usually calls download, which passes the request to
 * InstallerDownload and collects the progress fractions. Runs that fail are expected to leave the
 * folder empty. The last tests call the naming rules directly and need no server.
 */
#include "services/InstallerDownload.h"
#include "services/ServiceRequest.h"
#include "services/TaskDispatcher.h"
#include "support/DownloadDoubles.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedDataRoot.h"

#include <gtest/gtest.h>

namespace
{
// Long enough for the cut at 70000 to fall inside it. The size bound test takes its length as the
// exact limit.
const std::string installerBody (200000, 'I');

// An empty contentDisposition adds no header at all, which is how the tests reach the naming by
// address.
LoopbackHttpServer::Response installerAnswer (const std::string& contentDisposition = {})
{
    LoopbackHttpServer::Response response;
    response.body = installerBody;
    if (!contentDisposition.empty())
        response.headers.push_back ({ "Content-Disposition", contentDisposition });
    return response;
}

LoopbackHttpServer::Response redirectTo (const std::string& location)
{
    LoopbackHttpServer::Response response;
    response.status = 302;
    response.headers.push_back ({ "Location", location });
    return response;
}

/** Two servers per test: A plays the address the version service gives, B the file host A may
    redirect to. Downloads go into a folder that does not exist yet. */
class InstallerDownloadTest : public ::testing::Test
{
protected:
    // A failed ASSERT here skips the test body, but GoogleTest still calls TearDown, so stop can
    // meet a server that did not start.
    void SetUp() override
    {
        ASSERT_TRUE (serverA.start());
        ASSERT_TRUE (serverB.start());
    }

    void TearDown() override
    {
        serverA.stop();
        serverB.stop();
    }

    InstallerDownload::Result download (const juce::String& address, std::shared_ptr<InstallerVerifier> verifier = nullptr,
                                        juce::int64 maxBytes = InstallerDownload::maxInstallerBytes)
    {
        // Clearing first means that progress holds the fractions of the latest run only, even
        // after a loop of downloads.
        progress.clear();
        return InstallerDownload::run ({ address, folder, std::move (verifier), maxBytes }, [this] (double fraction)
                                       { progress.push_back (fraction); });
    }

    juce::String urlOn (const LoopbackHttpServer& server, const char* path) const
    {
        // baseUrl already ends in a slash, so path must not begin with one: "files/latest" reaches
        // the server as the target /files/latest.
        return juce::String (server.baseUrl()) + path;
    }

    /** Every entry of the download folder (hidden ones too), sorted. */
    juce::StringArray folderEntries() const
    {
        juce::StringArray names;
        // The search does not go into subfolders. Before the first download the folder does not
        // exist, and the list is then empty.
        for (const auto& entry : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            names.add (entry.getFileName());
        names.sort (false);
        return names;
    }

    ScopedDataRoot root;
    // Members are built in the order they are declared, so root has to stay above folder, which is
    // taken from it.
    const juce::File folder = root.getFolder().getChildFile ("Downloads");
    LoopbackHttpServer serverA, serverB;
    std::vector<double> progress;
};

TEST_F (InstallerDownloadTest, RedirectedDownloadTakesTheEncodedNameAndNumbersRepeats)
{
    serverA.answerAlways (redirectTo (serverB.baseUrl() + "files/latest"));
    serverB.answerAlways (installerAnswer ("attachment; filename*=UTF-8''Trueform%20EQ%20Setup.exe"));
    const auto address = urlOn (serverA, "download/windows");

    // The server gives the same name each time. The first run finds it free and takes it; the next
    // two find it in use and count up from 1.
    for (const auto* expected : { "Trueform EQ Setup.exe", "Trueform EQ Setup_(1).exe", "Trueform EQ Setup_(2).exe" })
    {
        const auto result = download (address);
        ASSERT_EQ (result.outcome, InstallerDownload::Outcome::saved) << expected;
        EXPECT_EQ (result.file, folder.getChildFile (expected));
        EXPECT_EQ (result.file.getSize(), (juce::int64) installerBody.size());
        EXPECT_FALSE (result.trusted) << "no verifier: nothing is trusted";
    }
    EXPECT_EQ (folderEntries(), juce::StringArray ({ "Trueform EQ Setup.exe", "Trueform EQ Setup_(1).exe", "Trueform EQ Setup_(2).exe" }));

    // A is only probed (one hop, not followed); B serves the file; both are asked for anything.
    ASSERT_EQ (serverA.requestCount(), 3u);
    // Three runs make one request each to A and to B. A second request to either server within a
    // run would raise its count above 3.
    ASSERT_EQ (serverB.requestCount(), 3u);
    EXPECT_EQ (serverA.requests()[0].header ("Accept"), "*/*");
    EXPECT_EQ (serverB.requests()[0].header ("Accept"), "*/*");
    EXPECT_EQ (serverB.requests()[0].target, "/files/latest");

    // Progress: one fraction per chunk, rising to the whole.
    ASSERT_FALSE (progress.empty());
    // These are the fractions of the third run alone. Equal neighbours pass the sorted check, so
    // two chunks may report the same value.
    EXPECT_TRUE (std::is_sorted (progress.begin(), progress.end()));
    EXPECT_DOUBLE_EQ (progress.back(), 1.0);
}

TEST_F (InstallerDownloadTest, NamesComeFromTheHeaderOrTheAddressAndStayInsideTheFolder)
{
    struct NamingCase
    {
        const char* path;
        const char* contentDisposition;
        const char* savedAs;
    };
    // Both kinds of slash end a folder part, also when %2F hides one until decoding, and only the
    // last part is kept. A name of ".." leaves nothing and becomes download.bin. Characters such
    // as < > | ? ; are dropped, while $, parentheses and backticks stay. Without a header the last
    // path segment is used without its query, so files/setup.exe?x=1 gives setup.exe, but the bare
    // "latest" gives download.bin.
    const NamingCase cases[] = {
        { "dl/latest", "attachment; filename=\"Trueform Setup.exe\"", "Trueform Setup.exe" },
        { "dl/latest", "attachment; FILENAME='quoted.exe'; size=3", "quoted.exe" },
        { "dl/latest", "", "download.bin" },
        { "files/setup.exe?x=1", "", "setup.exe" },
        { "files/Trueform%20Setup%C3%A9.exe", "", "Trueform Setup\xc3\xa9.exe" },
        { "dl/latest", "attachment; filename=\"../../evil.exe\"", "evil.exe" },
        { "dl/latest", "attachment; filename=\"..\\..\\evil.exe\"", "evil.exe" },
        { "dl/latest", "attachment; filename*=UTF-8''..%2F..%2Fevil.exe", "evil.exe" },
        { "dl/latest", "attachment; filename=\"..\"", "download.bin" },
        { "dl/latest", "attachment; filename=\"a<b>c|d?.exe\"", "abcd.exe" },
        { "dl/latest", "attachment; filename=\"x$(touch pwned)`id`.exe\"", "x$(touch pwned)`id`.exe" },
        { "dl/latest", "attachment; filename=\"a;b|c.exe\"", "abc.exe" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.path) + " | " + c.contentDisposition);
        serverB.answerAlways (installerAnswer (c.contentDisposition));
        const auto result = download (urlOn (serverB, c.path));
        ASSERT_EQ (result.outcome, InstallerDownload::Outcome::saved);
        EXPECT_EQ (result.file.getFileName(), juce::CharPointer_UTF8 (c.savedAs));
        EXPECT_EQ (result.file.getParentDirectory(), folder);
        EXPECT_EQ (folderEntries(), juce::StringArray (result.file.getFileName()));
        // Several cases expect evil.exe. With the folder left in place, the second of them would
        // be saved as evil_(1).exe, and the check for a single entry would fail too.
        folder.deleteRecursively();
    }
    // Looks in the folder directly above Downloads, where a name that kept one of its ".." steps
    // would have landed.
    EXPECT_FALSE (root.getFolder().getChildFile ("evil.exe").exists());

    // Without a header the address the redirect led to names the file before the requested one.
    serverA.answerAlways (redirectTo (serverB.baseUrl() + "releases/Trueform-0.9.17.exe"));
    serverB.answerAlways (installerAnswer());
    EXPECT_EQ (download (urlOn (serverA, "latest/setup.exe")).file.getFileName(), "Trueform-0.9.17.exe");
}

TEST_F (InstallerDownloadTest, FailedTransfersLeaveNothingBehind)
{
    struct FailureCase
    {
        const char* label;
        LoopbackHttpServer::Response answer;
        InstallerDownload::Outcome outcome;
    };

    // The 404 answer still carries an installer's name in its header, so the refusal cannot rest
    // on a missing name.
    auto notFound = installerAnswer ("attachment; filename=\"setup.exe\"");
    notFound.status = 404;
    notFound.body = "<html>not found</html>";

    auto cutShort = installerAnswer ("attachment; filename=\"setup.exe\"");
    // 70000 lies well inside the 200000 characters of the body, so the transfer breaks off midway
    // and not at its start.
    cutShort.truncateBodyAt = 70000;

    LoopbackHttpServer::Response hangUp;
    hangUp.action = LoopbackHttpServer::Response::Action::closeWithoutAnswer;

    const FailureCase cases[] = {
        { "a 404 page is not an installer", notFound, InstallerDownload::Outcome::failed },
        { "a body cut short is not complete", cutShort, InstallerDownload::Outcome::failed },
        { "no answer at all", hangUp, InstallerDownload::Outcome::connectionFailed },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        serverB.answerAlways (c.answer);
        const auto result = download (urlOn (serverB, "files/setup.exe"));
        EXPECT_EQ (result.outcome, c.outcome);
        EXPECT_EQ (result.file, juce::File());
        EXPECT_FALSE (result.trusted);
        EXPECT_TRUE (folderEntries().isEmpty()) << folderEntries().joinIntoString (", ");
    }

    // A refused connection: the port of a server that has stopped.
    const auto closedAddress = urlOn (serverA, "files/setup.exe");
    serverA.stop();
    EXPECT_EQ (download (closedAddress).outcome, InstallerDownload::Outcome::connectionFailed);
    EXPECT_TRUE (folderEntries().isEmpty());
}

TEST_F (InstallerDownloadTest, OnlyHttpsIsFetchedOnEveryHop)
{
    // A plain listener, also played as an FTP server: nothing may reach it.
    LoopbackHttpServer clear (LoopbackHttpServer::Mode::plain);
    ASSERT_TRUE (clear.start());
    clear.answerAlways (installerAnswer ("attachment; filename=\"setup.exe\""));
    const auto port = std::to_string (clear.port());

    struct HopCase
    {
        const char* label;
        juce::String address;
        std::string location; // where serverA redirects ("" none)
    };
    // The first two addresses lead straight to the plain listener, so the empty redirect set on
    // serverA plays no part in them. The last case is a chain of two redirects, from A to B and
    // from B to the plain listener, and shows that the check is repeated after the first hop.
    const HopCase cases[] = {
        { "an http address", clear.baseUrl() + "files/setup.exe", "" },
        { "an ftp address", "ftp://127.0.0.1:" + port + "/setup.exe", "" },
        { "a redirect to http", urlOn (serverA, "download/windows"), clear.baseUrl() + "files/setup.exe" },
        { "a redirect to ftp", urlOn (serverA, "download/windows"), "ftp://127.0.0.1:" + port + "/setup.exe" },
        { "a redirect on the file host to http", urlOn (serverA, "download/windows"), serverB.baseUrl() + "files/latest" },
    };
    serverB.answerAlways (redirectTo (clear.baseUrl() + "files/setup.exe"));

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        serverA.answerAlways (redirectTo (c.location));
        const auto result = download (c.address);
        EXPECT_EQ (result.outcome, InstallerDownload::Outcome::failed);
        EXPECT_EQ (result.file, juce::File());
        EXPECT_TRUE (folderEntries().isEmpty()) << folderEntries().joinIntoString (", ");
    }
    // Connections are counted, not requests. An FTP client waits for the server's greeting before
    // it sends anything, so a request count could stay at 0 although a connection had been made.
    EXPECT_EQ (clear.connectionCount(), 0);
}

TEST_F (InstallerDownloadTest, ADownloadStopsAtItsSizeBoundAndLeavesNothing)
{
    const auto bound = (juce::int64) installerBody.size();

    auto announcedTooLarge = installerAnswer ("attachment; filename=\"setup.exe\"");
    // One character more than the bound: 200001 against 200000. The length is announced, so the
    // run can refuse it before it reads the body.
    announcedTooLarge.body += "!";

    auto endless = installerAnswer ("attachment; filename=\"setup.exe\"");
    // No length is announced here, so the excess can only be noticed by counting the bytes as they
    // arrive.
    endless.sendContentLength = false;
    endless.endlessBody = true;

    serverB.answerAlways (announcedTooLarge);
    auto result = download (urlOn (serverB, "files/setup.exe"), nullptr, bound);
    EXPECT_EQ (result.outcome, InstallerDownload::Outcome::failed);
    EXPECT_TRUE (progress.empty()) << "refused before any byte was written";
    EXPECT_TRUE (folderEntries().isEmpty()) << folderEntries().joinIntoString (", ");

    serverB.answerAlways (endless);
    result = download (urlOn (serverB, "files/setup.exe"), nullptr, bound);
    EXPECT_EQ (result.outcome, InstallerDownload::Outcome::failed);
    EXPECT_TRUE (folderEntries().isEmpty()) << folderEntries().joinIntoString (", ");

    // Exactly the bound is still an installer.
    serverB.answerAlways (installerAnswer ("attachment; filename=\"setup.exe\""));
    result = download (urlOn (serverB, "files/setup.exe"), nullptr, bound);
    ASSERT_EQ (result.outcome, InstallerDownload::Outcome::saved);
    EXPECT_EQ (result.file.getSize(), bound);
}

TEST_F (InstallerDownloadTest, AnAnswerThatNeverComesFailsByItsDeadline)
{
    LoopbackHttpServer::Response silent;
    silent.action = LoopbackHttpServer::Response::Action::neverAnswer;
    serverB.answerAlways (silent);

    // The cap lasts as long as this object, so it needs a name. An unnamed temporary would be gone
    // before download is called.
    const ServiceRequest::ScopedDeadlineCap shortDeadline (300);
    EXPECT_EQ (download (urlOn (serverB, "files/setup.exe")).outcome, InstallerDownload::Outcome::connectionFailed);
    EXPECT_TRUE (folderEntries().isEmpty());
}

TEST_F (InstallerDownloadTest, AnEndlessDownloadStopsWhenItsPoolShutsDownAndLeavesNothing)
{
    // Slow enough never to reach the size bound, fast enough never to count as stalled: only the
    // pool's shutdown (the application going away) can end it.
    auto endless = installerAnswer ("attachment; filename=\"setup.exe\"");
    endless.sendContentLength = false;
    endless.endlessBody = true;
    endless.trickleBytes = 4000;
    serverB.answerAlways (endless);

    // The task signals writing from its progress callback and finished once run has returned. The
    // events and result are declared outside the pool's block because the task holds them by
    // reference and they must outlive it.
    juce::WaitableEvent writing, finished;
    InstallerDownload::Result result;
    // Starts as saved, so the failed outcome expected at the end has to come from the run itself
    // and not from an initial value.
    result.outcome = InstallerDownload::Outcome::saved;
    {
        TaskDispatcher pool ("Downloads", 1);
        // The address is computed here on the test thread and moved into the task as its own copy,
        // while the other locals are captured by reference.
        pool.queueTask ([&, address = urlOn (serverB, "files/setup.exe")]
                        {
                            result = InstallerDownload::run ({ address, folder, nullptr }, [&] (double)
                                                             { writing.signal(); });
                            finished.signal(); });

        ASSERT_TRUE (writing.wait (10000));
        EXPECT_EQ (folderEntries().size(), 1) << "the part file is being written";
        // The order matters. The body has no end, so waiting for finished before the shutdown
        // would only use up its 10 second limit. The wait after it also ensures that the worker
        // has written result before the test reads it.
        pool.shutdown();
        ASSERT_TRUE (finished.wait (10000));
    }

    EXPECT_EQ (result.outcome, InstallerDownload::Outcome::failed);
    EXPECT_TRUE (folderEntries().isEmpty()) << folderEntries().joinIntoString (", ");
}

TEST_F (InstallerDownloadTest, WithoutALengthProgressIsUnknownButTheFileIsWhole)
{
    auto answer = installerAnswer ("attachment; filename=\"setup.exe\"");
    answer.sendContentLength = false;
    serverB.answerAlways (answer);

    const auto result = download (urlOn (serverB, "files/setup.exe"));
    ASSERT_EQ (result.outcome, InstallerDownload::Outcome::saved);
    EXPECT_EQ (result.file.getSize(), (juce::int64) installerBody.size());
    ASSERT_FALSE (progress.empty());
    // Without a length there is no whole to divide by, so every callback gets the fixed marker -1.
    // It is not a computed fraction, which is why an exact comparison works.
    for (const auto fraction : progress)
        EXPECT_EQ (fraction, -1.0);
}

TEST_F (InstallerDownloadTest, ADirectAnswerIsFetchedWithOneRequest)
{
    serverB.answerAlways (installerAnswer ("attachment; filename=\"setup.exe\""));

    const auto result = download (urlOn (serverB, "files/setup.exe"));
    ASSERT_EQ (result.outcome, InstallerDownload::Outcome::saved);
    EXPECT_EQ (result.file.getSize(), (juce::int64) installerBody.size());
    // When the first answer is not a redirect, that same answer supplies the file. A probe
    // followed by a separate fetch would count 2 here.
    EXPECT_EQ (serverB.requestCount(), 1u);
}

TEST_F (InstallerDownloadTest, ALinkPlantedAtThePartNameIsNeitherWrittenThroughNorSaved)
{
    serverB.answerAlways (installerAnswer ("attachment; filename=\"setup.exe\""));
    const auto victim = root.getFolder().getChildFile ("victim.txt");
    ASSERT_TRUE (victim.replaceWithText ("keep me"));

    // After the first chunk, the part file's name is swapped for a link to another file.
    bool planted = false;
    // Calls run directly and not through the download helper, because the callback has to act in
    // the middle of the transfer.
    const auto result = InstallerDownload::run ({ urlOn (serverB, "files/setup.exe"), folder, nullptr }, [&] (double)
                                                {
                                                    if (planted)
                                                        return;
                                                    const auto part = folder.getChildFile ("setup.exe.part");
                                                    // planted turns true only if both the delete and the
                                                    // link succeed. Otherwise the next chunk tries
                                                    // again, and the assert after the run keeps the test
                                                    // from passing without a swap.
                                                    planted = part.deleteFile() && victim.createSymbolicLink (part, false); });
    ASSERT_TRUE (planted);

    EXPECT_NE (result.outcome, InstallerDownload::Outcome::saved);
    EXPECT_EQ (result.file, juce::File());
    EXPECT_EQ (victim.loadFileAsString(), "keep me");
    // exists follows a link to its target and would miss one that points nowhere, so
    // isSymbolicLink is asked as well.
    EXPECT_FALSE (folder.getChildFile ("setup.exe").exists() || folder.getChildFile ("setup.exe").isSymbolicLink());
}

TEST_F (InstallerDownloadTest, OnlyAPositiveVerdictTrustsTheFile)
{
    serverB.answerAlways (installerAnswer ("attachment; filename=\"setup.exe\""));
    using Verdict = InstallerVerifier::Verdict;

    struct VerdictCase
    {
        const char* label;
        std::shared_ptr<InstallerVerifier> verifier;
        bool trusted;
    };
    // The throwing verifier is set up with a trusted verdict, so the expected false shows that the
    // exception decides and not the verdict. The platform's own verifier is given a file of
    // nothing but the letter I.
    const VerdictCase cases[] = {
        { "trusted", std::make_shared<FixedVerdictVerifier> (Verdict::trusted), true },
        { "rejected", std::make_shared<FixedVerdictVerifier> (Verdict::rejected), false },
        { "undetermined", std::make_shared<FixedVerdictVerifier> (Verdict::undetermined), false },
        { "throws", std::make_shared<FixedVerdictVerifier> (Verdict::trusted, true), false },
        { "this platform's own", InstallerVerifier::platform(), false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto result = download (urlOn (serverB, "files/setup.exe"), c.verifier);
        ASSERT_EQ (result.outcome, InstallerDownload::Outcome::saved);
        EXPECT_EQ (result.trusted, c.trusted);
        // A file that is not trusted stays where it was saved.
        EXPECT_TRUE (result.file.existsAsFile());
        // The cast gives null for the platform entry, also if that pointer is null, and the check
        // is then skipped. Earlier files stay in the folder, so the second case is saved as
        // setup_(1).exe. Comparing full paths shows that the verifier saw the final name and not
        // the .part one.
        if (auto* fixed = dynamic_cast<FixedVerdictVerifier*> (c.verifier.get()))
            EXPECT_EQ (fixed->checkedFiles(), juce::StringArray (result.file.getFullPathName()));
    }
}

TEST (InstallerDownloadRules, ContentDispositionValuesAreReadWithTheirQuotes)
{
    struct DispositionCase
    {
        const char* header;
        const char* name;
        const char* savedAs;
    };
    // name is the value as read from the header, savedAs the same value after cleaning. A
    // semicolon ends a parameter only outside quotes, and a filename= inside another quoted value
    // is ignored. The filename*= form wins over filename= in either order. A quote that is never
    // closed runs to the end of the header.
    const DispositionCase cases[] = {
        { "attachment; filename=\"a;b|c.exe\"", "a;b|c.exe", "abc.exe" },
        { "attachment; filename=\"a;b.exe\"; size=3", "a;b.exe", "ab.exe" },
        { "attachment;filename=\"Setup; Final.exe\"", "Setup; Final.exe", "Setup Final.exe" },
        { "attachment; filename=\"say \\\"hi\\\"; now.exe\"", "say \"hi\"; now.exe", "say hi now.exe" },
        { "attachment; note=\"filename=evil.exe\"; filename=\"good.exe\"", "good.exe", "good.exe" },
        { "attachment; filename=\"good.exe\"; note=\"filename*=UTF-8''evil.exe\"", "good.exe", "good.exe" },
        { "attachment; filename*=UTF-8''a%3Bb.exe; filename=\"fallback.exe\"", "a;b.exe", "ab.exe" },
        { "attachment; filename=\"fallback.exe\"; FILENAME*=UTF-8''Setup%20EQ.exe", "Setup EQ.exe", "Setup EQ.exe" },
        { "attachment; filename = plain.exe ; size=3", "plain.exe", "plain.exe" },
        { "attachment; filename=\"unterminated;still.exe", "unterminated;still.exe", "unterminatedstill.exe" },
        { "attachment; filename=\"\"", "", "download.bin" },
        { "inline", "", "download.bin" },
    };
    for (const auto& c : cases)
    {
        const auto name = InstallerDownload::nameFromContentDisposition (c.header);
        EXPECT_EQ (name, juce::String (c.name)) << c.header;
        // makeSafeFileName is given a name and not the header, so the test itself puts in
        // download.bin when the header held none.
        EXPECT_EQ (InstallerDownload::makeSafeFileName (name.isEmpty() ? "download.bin" : name), juce::String (c.savedAs)) << c.header;
    }
}

TEST (InstallerDownloadRules, RepeatsAreNumberedBeforeTheLastExtension)
{
    struct NumberingCase
    {
        const char* name;
        int n;
        const char* numbered;
    };
    // Only the last dot starts an extension, so setup.tar.gz with 2 gives setup.tar_(2).gz. In
    // a.b\c the dot comes before a backslash and does not count, so the number goes at the very
    // end.
    const NumberingCase cases[] = {
        { "Trueform EQ Setup.exe", 1, "Trueform EQ Setup_(1).exe" },
        { "setup.tar.gz", 2, "setup.tar_(2).gz" },
        { "download", 3, "download_(3)" },
        { "a.b\\c", 1, "a.b\\c_(1)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (InstallerDownload::numberedName (c.name, c.n), c.numbered);

    // A name longer than a file system takes is shortened before its extension.
    const auto longName = InstallerDownload::makeSafeFileName (juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")), 300) + ".exe");
    EXPECT_LE (longName.getNumBytesAsUTF8(), 200u);
    EXPECT_TRUE (longName.endsWith (".exe"));
}

} // namespace
