#pragma once

// Whether this machine holds a usable account sign-in. Any thread.

/** True when the sign-in data stored on this machine hold a non-empty token that has not expired. */
bool hasValidSignInToken();
