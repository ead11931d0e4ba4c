// Every template library is built from this file and its deliverable's tables; the tables register
// themselves when the program starts.
#include "resources/dialogs/dialog_layout.h"
