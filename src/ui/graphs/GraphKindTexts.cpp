/*
 * Holds the captions for the stored graph kinds and the layout arrangements, and hands them out as
 * pointers to static tables. A kind number goes through one of two index arrays to its table, and
 * the caller then picks the entry for its language. Nothing is copied, so the pointers stay valid
 * for the life of the program, and the lookups need no order of calls. Lookups by kind or macro
 * answer nullptr when there is no match, which a caller has to test before indexing by language.
 */
#include "ui/graphs/GraphKindTexts.h"

#include "ui/locale/LanguageIndex.h"

#include <array>

namespace
{
// Position is the sole link between a caption and its language: index 4 is German, here "VEKTOR",
// and a swapped pair shows up as the wrong language, not as an error. Adjacent string literals are
// joined by the compiler, so a lost comma would merge two captions and move the later ones up a
// place.
LanguageTextTable graphKindLabel0 = { "VECTOR", "ВЕКТОР", "ベクター", "VETOR", "VEKTOR", "VECTOR", "VECTEUR" };
// The captions are narrow literals with non-ASCII text, so this source has to be compiled as UTF-8
// and display code has to decode the bytes as UTF-8. The juce::String constructor for a plain
// const char* expects ASCII; String::fromUTF8 suits these.
LanguageTextTable graphKindLabel1 = { "P.SAMPLE", "П.ОБРАЗЕЦ", "P.サンプル", "P.AMOSTRA", "P.SAMPLE", "P.MUESTRA", "P.ÉCHANTILLON" };
LanguageTextTable graphKindLabel2 = { "P.LEVEL", "П.УРОВЕНЬ", "P.レベル", "P.NÍVEL", "P.PEGEL", "P.NIVEL", "P.NIVEAU" };
// The abbreviation is the same in all seven languages but still fills seven entries, so that an
// index by language lands on a caption whichever language is active.
LanguageTextTable graphKindLabel3 = { "FFT", "FFT", "FFT", "FFT", "FFT", "FFT", "FFT" };
// Runs to 13 letters in Russian, Portuguese, Spanish and French; graphKindCompactLabelKey names a
// shorter caption for this kind.
LanguageTextTable graphKindLabel4 = { "SPECTROGRAM", "СПЕКТРОГРАММА", "スペクトログラム", "ESPECTROGRAMA", "SPEKTROGRAMM", "ESPECTROGRAMA", "SPECTROGRAMME" };
LanguageTextTable graphKindLabel5 = { "WAVEFORM", "ОСЦИЛЛОГРАММА", "波形", "FORMA DE ONDA", "WELLENFORM", "FORMA DE ONDA", "FORME D'ONDE" };
LanguageTextTable graphKindLabel6 = { "METERING", "ИЗМЕРЕНИЯ", "メータリング", "MEDIÇÃO", "MESSUNG", "MEDICIÓN", "MESURE" };
// English and German use a short word for "loud"; the other five show the unit LUFS, so the
// entries are not translations of one another.
LanguageTextTable graphKindLabel7 = { "LOUD", "LUFS", "LUFS", "LUFS", "LAUT", "LUFS", "LUFS" };

// U+2011 keeps the hyphenated words on one line.
LanguageTextTable graphKindTooltip0 = {
    "Open Vectorscope window. Displays stereo correlation and phase relationships to assess mono compatibility and stereo width.",
    "Открыть окно Vectorscope. Отображает стереокорреляцию и фазовые соотношения для оценки моно\u2011совместимости и ширины стерео.",
    "ベクトルスコープウィンドウを開きます。ステレオ相関と位相関係を表示し、モノ互換性やステレオ幅を評価します。",
    "Abrir a janela Vectorscope. Exibe correlação estéreo e relações de fase para avaliar compatibilidade mono e largura estéreo.",
    "Vectorscope\u2011Fenster öffnen. Zeigt Stereokorrelation und Phasenbeziehungen zur Beurteilung der Mono\u2011Kompatibilität und Stereobreite.",
    "Abrir ventana de Vectorscope. Muestra correlación estéreo y relaciones de fase para evaluar la compatibilidad mono y la anchura estéreo.",
    "Ouvrir la fenêtre Vectorscope. Affiche la corrélation stéréo et les relations de phase pour évaluer la compatibilité mono et la largeur stéréo.",
};
// The window's name stays English in each language but Japanese, which spells it in katakana, so a
// rename has to touch all seven entries.
LanguageTextTable graphKindTooltip1 = {
    "Open Polar Sample window. Shows per\u2011sample stereo position in polar coordinates for detailed spatial inspection.",
    "Открыть окно Polar Sample. Показывает стереопозицию по каждому сэмплу в полярных координатах для детального пространственного анализа.",
    "ポーラーサンプルウィンドウを開きます。各サンプルのステレオ位置を極座標で表示し、詳細な空間解析を行います。",
    "Abrir a janela Polar Sample. Mostra a posição estéreo por amostra em coordenadas polares para inspeção espacial detalhada.",
    "Polar\u2011Sample\u2011Fenster öffnen. Zeigt die Stereo\u2011Position pro Sample in Polarkoordinaten für detaillierte räumliche Analyse.",
    "Abrir ventana Polar Sample. Muestra la posición estéreo por muestra en coordenadas polares para una inspección espacial detallada.",
    "Ouvrir la fenêtre Polar Sample. Affiche la position stéréo par échantillon en coordonnées polaires pour une inspection spatiale détaillée.",
};
LanguageTextTable graphKindTooltip2 = {
    "Open Polar Level window. Displays level\u2011weighted stereo position over time to examine image balance.",
    "Открыть окно Polar Level. Отображает стереопозицию, взвешенную по уровню, во времени для оценки баланса изображения.",
    "ポーラーレベルウィンドウを開きます。レベルで重み付けしたステレオ位置を時間経過で表示し、イメージのバランスを検査します。",
    "Abrir a janela Polar Level. Exibe a posição estéreo ponderada por nível ao longo do tempo para examinar o balanço da imagem.",
    "Polar\u2011Level\u2011Fenster öffnen. Zeigt die pegelgewichtete Stereo\u2011Position über die Zeit zur Beurteilung der Bildbalance.",
    "Abrir ventana Polar Level. Muestra la posición estéreo ponderada por nivel a lo largo del tiempo para examinar el equilibrio de la imagen.",
    "Ouvrir la fenêtre Polar Level. Affiche la position stéréo pondérée par le niveau dans le temps pour examiner l’équilibre de l’image.",
};
LanguageTextTable graphKindTooltip3 = {
    "Open FFT Spectrum analyzer window. Real\u2011time magnitude spectrum with configurable resolution and display options.",
    "Открыть окно анализатора спектра FFT. Спектр амплитуд в реальном времени с настраиваемым разрешением и параметрами отображения.",
    "FFT スペクトラムアナライザーウィンドウを開きます。リアルタイムの振幅スペクトルを表示し、解像度や表示オプションを設定できます。",
    "Abrir a janela do analisador de espectro FFT. Espectro de magnitude em tempo real com resolução e opções de exibição configuráveis.",
    "FFT\u2011Spektrumanalysator\u2011Fenster öffnen. Echtzeit\u2011Amplitudenspektrum mit konfigurierbarer Auflösung und Anzeigeoptionen.",
    "Abrir ventana del analizador de espectro FFT. Espectro de magnitud en tiempo real con resolución y opciones de visualización configurables.",
    "Ouvrir la fenêtre d’analyse de spectre FFT. Spectre de magnitude en temps réel avec résolution et options d’affichage configurables.",
};
// These entries just name the action, without the explanation the other seven tooltips carry, so
// tooltip lengths differ widely between kinds.
LanguageTextTable graphKindTooltip4 = {
    "Open spectrogram window",
    "Открыть окно спектрограммы",
    "スペクトログラムウィンドウを開く",
    "Abrir janela do espectrograma",
    "Spektrogramm-Fenster öffnen", // as the locale file has it
    "Abrir ventana del espectrograma",
    "Ouvrir la fenêtre du spectrogramme",
};
LanguageTextTable graphKindTooltip5 = {
    "Open Waveform window. Time\u2011domain display with zoom/pan and multi\u2011channel view for transient and timing inspection.",
    "Открыть окно формы волны. Отображение во временной области с масштабированием/прокруткой и многоканальным видом для анализа транзиентов и тайминга.",
    "波形ウィンドウを開きます。時間領域表示（ズーム／パン、マルチチャンネル表示）でトランジェントやタイミングを検査します。",
    "Abrir a janela de forma de onda. Exibição no domínio do tempo com zoom/pan e visualização multicanal para inspeção de transientes e timing.",
    "Wellenform\u2011Fenster öffnen. Zeitbereichsanzeige mit Zoom/Scroll und Mehrkanalansicht zur Transienten\u2011 und Timing\u2011Analyse.",
    "Abrir ventana de forma de onda. Visualización en el dominio del tiempo con zoom/desplazamiento y vista multicanal para inspección de transitorios y sincronía.",
    "Ouvrir la fenêtre de forme d’onde. Affichage en domaine temporel avec zoom/défilement et vue multicanal pour l’inspection des transitoires et du timing.",
};
LanguageTextTable graphKindTooltip6 = {
    "Open Metering window. Provides level and loudness measurement in a dedicated view.",
    "Открыть окно измерений. Предоставляет измерения уровня и громкости в отдельной панели.",
    "メータリングウィンドウを開きます。レベルとラウドネスの計測を専用ビューで提供します。",
    "Abrir a janela de medição. Fornece medição de nível e sonoridade em uma vista dedicada.",
    "Metering\u2011Fenster öffnen. Stellt Pegel\u2011 und Lautheitsmessung in einer eigenen Ansicht bereit.",
    "Abrir ventana de medición. Proporciona medición de nivel y sonoridad en una vista dedicada.",
    "Ouvrir la fenêtre de mesure. Fournit la mesure de niveau et de sonie dans une vue dédiée.",
};
// The text lists the readings by name, five of them for both input and output, so a change to that
// set means rewording all seven entries.
LanguageTextTable graphKindTooltip7 = {
    "Open Loudness window. Displays ITU-R BS.1770 loudness meters showing Momentary, Short-term, Integrated loudness, Loudness Range, and True Peak for both input and output.",
    "Открыть окно громкости. Отображает измерители громкости ITU-R BS.1770: мгновенная, кратковременная, интегрированная громкость, диапазон громкости и истинный пик для входа и выхода.",
    "ラウドネスウィンドウを開きます。ITU-R BS.1770準拠のラウドネスメーターを表示し、入力と出力のモーメンタリー、ショートターム、インテグレーテッド、ラウドネスレンジ、トゥルーピークを確認できます。",
    "Abrir a janela de sonoridade. Exibe medidores de sonoridade ITU-R BS.1770 mostrando Momentânea, Curto-prazo, Integrada, Faixa de Sonoridade e Pico Verdadeiro para entrada e saída.",
    "Lautheits\u2011Fenster öffnen. Zeigt ITU-R BS.1770 Lautheitsmeter mit Momentan\u2011, Kurzzeit\u2011, Integrierter Lautheit, Lautheitsbereich und True Peak für Ein\u2011 und Ausgang.",
    "Abrir ventana de sonoridad. Muestra medidores de sonoridad ITU-R BS.1770 con Momentánea, Corto-plazo, Integrada, Rango de Sonoridad y Pico Verdadero para entrada y salida.",
    "Ouvrir la fenêtre de sonie. Affiche les indicateurs de sonie ITU-R BS.1770 montrant la sonie Momentanée, Court-terme, Intégrée, la Plage de sonie et le Pic réel pour l'entrée et la sortie.",
};

// Auto is not a LayoutMacro value, so it has its own accessor instead of a case in
// arrangementNameTable.
LanguageTextTable arrangementAutoLabel = { "Auto", "Авто", "自動", "Auto", "Auto", "Auto", "Auto" };
// Names the shape in which the column stands beside the hero and the bands run as rows across the
// full width below both.
LanguageTextTable arrangementColumnRows = { "Column + Rows", "Колонка + Строки", "列 + 行", "Coluna + Linhas", "Spalte + Zeilen", "Columna + Filas", "Colonne + Lignes" };
// Names the shape in which the column takes the whole height and the bands sit under the hero
// only.
LanguageTextTable arrangementFullColumn = { "Full Column", "Полная колонка", "全高の列", "Coluna completa", "Volle Spalte", "Columna completa", "Colonne pleine hauteur" };
// Untranslated and in lower case: the same string that buildLayoutMacroDefinitions gives this
// macro.
LanguageTextTable arrangementStack = { "stack", "stack", "stack", "stack", "stack", "stack", "stack" };
// Puts the Auto rule into words. The candidates and their order come from getAutoMacroOrder, so a
// change to how Auto picks or how a choice is pinned needs all seven texts reworded.
LanguageTextTable arrangementTooltip = {
    "Panel arrangement. Auto uses the first arrangement that fits every graph and switches as graphs come and go; choosing one pins it until you return to Auto.",
    "Расположение панели. «Авто» выбирает первое расположение, в которое помещаются все графики, и меняет его по мере добавления и удаления графиков; выбранный вариант закрепляется, пока вы не вернётесь к «Авто».",
    "パネルの配置。「自動」はすべてのグラフが収まる最初の配置を使い、グラフの増減に合わせて切り替えます。配置を選ぶと「自動」に戻すまで固定されます。",
    "Disposição do painel. Auto usa a primeira disposição em que cabem todos os gráficos e muda conforme eles entram e saem; escolher uma a fixa até você voltar para Auto.",
    "Panel\u2011Anordnung. Auto nimmt die erste Anordnung, in die alle Graphen passen, und wechselt, wenn Graphen hinzukommen oder wegfallen; eine gewählte Anordnung bleibt, bis Sie zu Auto zurückkehren.",
    "Disposición del panel. Auto usa la primera disposición en la que caben todos los gráficos y cambia a medida que se añaden o quitan; elegir una la fija hasta que vuelva a Auto.",
    "Disposition du panneau. Auto utilise la première disposition où tous les graphiques tiennent et change à mesure qu'ils sont ajoutés ou retirés ; en choisir une la fige jusqu'au retour à Auto.",
};

// The index is the kind number, so the order must follow GraphKind and the size table in
// GraphLayout.cpp. If numStoredGraphKinds grows without a new entry here, the code still compiles
// and the last slot holds nullptr; too many entries fail to compile.
const std::array<const char* const*, numStoredGraphKinds> graphKindLabels{ graphKindLabel0, graphKindLabel1, graphKindLabel2, graphKindLabel3,
                                                                             graphKindLabel4, graphKindLabel5, graphKindLabel6, graphKindLabel7 };
// Read with the same number as the labels but separately from them, so both lists have to keep one
// order. Swapping entries 4 and 5 here would explain the waveform under the spectrogram's label.
const std::array<const char* const*, numStoredGraphKinds> graphKindTooltips{ graphKindTooltip0, graphKindTooltip1, graphKindTooltip2, graphKindTooltip3,
                                                                               graphKindTooltip4, graphKindTooltip5, graphKindTooltip6, graphKindTooltip7 };
} // namespace

const char* const* graphKindLabelTable (int kind) noexcept
{
    // The range is tested on the signed value before the cast, because -1 as size_t would be a
    // huge index. Kind 7 gives the loudness labels, and 8 gives nullptr.
    return kind >= 0 && kind < numStoredGraphKinds ? graphKindLabels[(size_t) kind] : nullptr;
}

const char* const* graphKindTooltipTable (int kind) noexcept
{
    // Uses the same bounds as the label lookup, so a kind has either both tables or neither.
    return kind >= 0 && kind < numStoredGraphKinds ? graphKindTooltips[(size_t) kind] : nullptr;
}

// Returns a key to look up in the locale texts, not a table, so the result must not be indexed by
// language or shown as it is.
const char* graphKindCompactLabelKey (int kind) noexcept
{
    switch (kind)
    {
        case (int) GraphKind::spectrogram:
            return "graphpanel_spectrogram_compact";
        case (int) GraphKind::waveform:
            return "graphpanel_waveform_compact";
        // Takes in valid kinds without a short label as well as numbers out of range, so nullptr
        // here does not mean a bad kind: 6 has a label table but no compact key.
        default:
            return nullptr;
    }
}

const char* const* autoArrangementLabelTable() noexcept { return arrangementAutoLabel; }

const char* const* arrangementTooltipTable() noexcept { return arrangementTooltip; }

const char* const* arrangementNameTable (LayoutMacro macro) noexcept
{
    // Without a default label, compilers that check enum switches can report a macro that was
    // added but not named here.
    switch (macro)
    {
        case LayoutMacro::heroColumnBands:
            return arrangementColumnRows;
        case LayoutMacro::heroOverBandsFullColumn:
            return arrangementFullColumn;
        case LayoutMacro::stack:
            return arrangementStack;
    }
    // Reached only by a value cast from outside the enum, such as a damaged stored number.
    // getLayoutMacroDefinition answers the same value with its first macro, so a layout can exist
    // where a name does not.
    return nullptr;
}
