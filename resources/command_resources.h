#pragma once
// The workstation's command resources: the page menus (129 mixer, 130 sequencer, 131 synthesizer,
// and 128, the document template's menu before the first page is set), the page toolbars under the
// same ids, the accelerator table 128 that is in force on every page, the "prompt\ntooltip" strings of
// the commands, the application's name (string 57344) and the document template's string 128.

enum : unsigned {
    IDR_MAINFRAME = 128,
    IDR_PAGE_MIXER = 129,
    IDR_PAGE_SEQUENCER = 130,
    IDR_PAGE_SYNTHESIZER = 131,
};

// Registers them as resources of the main program; calling it again changes nothing.
void RegisterMainCommandResources();
