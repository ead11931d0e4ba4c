// Every registered dialog template of every deliverable: it can be made, its controls are sound and its
// texts fit; where a dialog has group boxes, the template has them in order. With QV7_DUMP_DIR set,
// a picture of each is written there (<deliverable>_<id>.png), so a person can look at every dialog.
#include "platform/ui/dialog_template.h"
#include "platform/ui/resources.h"
#include "tests/support/dialog_dump.h"
#include "tests/support/dialog_template_check.h"
#include "tests/support/ui_test_fixture.h"

#include <string>
#include <vector>

namespace {

const char* const kDeliverables[] = {kDeliverableFramework, kDeliverableMain, kDeliverableDevices,
                                     kDeliverableDownloader};

// The group boxes each dialog has, by caption in order.
struct tagExpectedGroups {
    const char* deliverable;
    UINT nID;
    std::vector<std::string> captions;
};

const std::vector<tagExpectedGroups>& ExpectedGroups() {
    static const std::vector<tagExpectedGroups> s_groups = {
        {kDeliverableDevices, 3000, {"Audioausgabe", "Datenformat", "Ausgabepufferung"}},
        // The workstation's selection and name dialogs.
        {kDeliverableMain, 157, {" Current Timbre "}},
        {kDeliverableMain, 158, {" Current Wave "}},
        {kDeliverableMain, 170, {" Current Performance "}},
        {kDeliverableMain, 173, {" Current Part "}},
        {kDeliverableMain, 212, {" Current Track "}},
        {kDeliverableMain, 215, {" Current Pattern "}},
        {kDeliverableMain, 203, {" Current Drum "}},
        {kDeliverableMain, 159, {" Current Timbre "}},
        {kDeliverableMain, 160, {" Current Wave "}},
        {kDeliverableMain, 171, {" Current Performance "}},
        {kDeliverableMain, 172, {" Current Part "}},
        {kDeliverableMain, 213, {" Current Track "}},
        {kDeliverableMain, 214, {" Current Pattern "}},
        {kDeliverableMain, 200, {" Drumkit ", "Definition"}},
        {kDeliverableMain, 169, {" Current Performance ", " Parts "}},
        {kDeliverableMain, 211, {}},
        {kDeliverableMain, 221, {" Copy Wave "}},
        {kDeliverableMain, 220, {}},
        // The workstation's event, options, reference, slider editor and track clipboard dialogs.
        {kDeliverableMain, 224, {" Event Definition ", " Target Event ", " Event Placement "}},
        {kDeliverableMain,
         202,
         {" Common ", " Synthesizer ", " Virtual Keyboard ", " Visual Feedback ", " Step by Step Recording ",
          " Song Settings "}},
        {kDeliverableMain, 216, {" Placement ", " Properties "}},
        {kDeliverableMain, 226, {" Event Definition "}},
        {kDeliverableMain, 222, {" Copy Events to Clipboard "}},
        {kDeliverableMain, 223, {" Paste Events from Clipboard "}},
    };
    return s_groups;
}

using DialogTemplatesTest = CUiTest;

TEST_F(DialogTemplatesTest, EveryRegisteredTemplateIsSoundAndCanBeSeen) {
    for (const char* deliverable : kDeliverables) {
        for (UINT id : ListDialogTemplates(deliverable)) {
            SCOPED_TRACE(std::string(deliverable) + " dialog " + std::to_string(id));
            for (const std::string& problem : CheckDialogTemplate(deliverable, id))
                ADD_FAILURE() << problem;
            const std::string name = std::string(deliverable) + "_" + std::to_string(id);
            EXPECT_TRUE(DumpDialogTemplate(deliverable, id, name.c_str()));
        }
    }
}

TEST_F(DialogTemplatesTest, GroupBoxesStandWhereTheSpecificationNamesThem) {
    for (const tagExpectedGroups& expected : ExpectedGroups()) {
        if (!FindDialogTemplate(expected.deliverable, expected.nID))
            continue; // not built yet
        EXPECT_EQ(GroupCaptionsOf(expected.deliverable, expected.nID), expected.captions)
            << expected.deliverable << " dialog " << expected.nID;
    }
}

} // namespace
