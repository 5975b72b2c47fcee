#include "services/SignInToken.h"

bool hasValidSignInToken()
{
    // The account client hands its tokens to the caller and nothing in this product stores them,
    // so there is never a stored sign-in to validate.
    return false;
}
