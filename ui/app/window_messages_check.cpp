// Compiles the message table on every build, so a clash fails the build even before a page uses it.
#include "ui/app/window_messages.h"
