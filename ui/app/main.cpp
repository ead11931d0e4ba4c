// The workstation program qv-7.

#include "ui/app/main_app.h"

namespace {
CMainApp theApp;
} // namespace

int main(int argc, char** argv) {
    return AfxWinMain(argc, argv);
}
