#pragma once

// The events the task dispatchers publish through their EventSystem.

/** Sign-in client events; the payload is described with each publishing request. */
enum class AuthEvent
{
    TokenRefreshed = 1,     // payload: object with the new "token"
    TokenRefreshFailed = 2, // payload: void
    TokenInvalid = 3,       // payload: void, or object with "errorMessage"
    LoginSucceeded = 5,     // payload: object with "token", "refresh_token", "needs2FA"
    LoginFailed = 6         // payload: object with "errorMessage"
};

/** Events of the network dispatcher; nothing publishes one yet. */
enum class NetworkEvent
{
    None = 0
};
