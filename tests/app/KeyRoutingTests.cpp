/*
 * Checks ClassifyPanelKey, which maps one key press to a single panel action or to None. It
 * decides from the key, the Ctrl and Shift state, the id of the focused control, and whether that
 * control is a text box or the cell editor. The helpers below build PanelKeyContext values: Key
 * sets the key and the focus, Ctrl and Shift return a copy with one modifier set, and InCellEditor
 * marks the focus as the cell editor. The tests show the order of precedence: the cell editor's
 * own keys come first, then a text box's own editing, then the panel-wide shortcuts.
 */
#include <gtest/gtest.h>

#include "app/KeyRouting.h"
#include "ui/panel/PanelIds.h"

namespace {

// A focusId of 0 means no particular control, so only panel-wide keys can act.
PanelKeyContext Key(UINT key, int focusId = 0, bool textBox = false) {
    PanelKeyContext c;
    c.key = key;
    c.focusId = focusId;
    c.focusIsTextBox = textBox;
    return c;
}

// Ctrl and Shift take the context by value and return the changed copy, so they nest, as in
// Ctrl(Shift(Key(...))).
PanelKeyContext Ctrl(PanelKeyContext c) {
    c.ctrl = true;
    return c;
}

PanelKeyContext Shift(PanelKeyContext c) {
    c.shift = true;
    return c;
}

// The cell editor is also marked as a text box. Its focusId stays 0 unless a test sets it, as the
// last test does.
PanelKeyContext InCellEditor(UINT key) {
    PanelKeyContext c = Key(key, 0, true);
    c.focusIsCellEditor = true;
    return c;
}

// The list's undo and redo work wherever the focus is in the panel; only a
// text box with typing of its own to undo takes Ctrl+Z first.
TEST(KeyRouting, UndoAndRedoWorkAnywhereButBeforeATextBoxsOwnTyping) {
    // In each of the four text boxes, Ctrl+Z goes to the list unless textBoxCanUndo says the box
    // has typing of its own to undo.
    for (int box : {kIdNameBox, kIdAmountBox, kIdSearchBox, kIdSpeedBox}) {
        PanelKeyContext typed = Key('Z', box, true);
        typed.textBoxCanUndo = true;
        EXPECT_EQ(ClassifyPanelKey(Ctrl(typed)), PanelKeyAction::None) << box;
        EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('Z', box, true))), PanelKeyAction::UndoList) << box;
        EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('Y', box, true))), PanelKeyAction::RedoList) << box;
    }
    // Unlike the other text boxes, the cell editor passes Ctrl+Y on as None.
    EXPECT_EQ(ClassifyPanelKey(Ctrl(InCellEditor('Y'))), PanelKeyAction::None);
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('Z', kIdDonationTable))), PanelKeyAction::UndoList);
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('Y', kIdDonationTable))), PanelKeyAction::RedoList);
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('Z', kIdApplyAndSave))), PanelKeyAction::UndoList);
    // Without Ctrl, Z in the table does nothing.
    EXPECT_EQ(ClassifyPanelKey(Key('Z', kIdDonationTable)), PanelKeyAction::None);
}

TEST(KeyRouting, CtrlShortcutsWorkFromAnyControl) {
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('F', kIdNameBox, true))), PanelKeyAction::FocusSearch);
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('S', kIdAmountBox, true))), PanelKeyAction::ApplyAndSave);
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('S'))), PanelKeyAction::ApplyAndSave);
    EXPECT_EQ(ClassifyPanelKey(Key(VK_F1, kIdSearchBox, true)), PanelKeyAction::OpenHelp);
    // Ctrl+Q has no action anywhere in the panel.
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('Q'))), PanelKeyAction::None);
}

TEST(KeyRouting, EnterActsOnlyInTheSpeedNameAndAmountBoxes) {
    EXPECT_EQ(ClassifyPanelKey(Key(VK_RETURN, kIdSpeedBox, true)), PanelKeyAction::ApplySpeed);
    EXPECT_EQ(ClassifyPanelKey(Key(VK_RETURN, kIdNameBox, true)), PanelKeyAction::AppendEntry);
    EXPECT_EQ(ClassifyPanelKey(Key(VK_RETURN, kIdAmountBox, true)), PanelKeyAction::AppendEntry);
    // Enter in the search box is left alone.
    EXPECT_EQ(ClassifyPanelKey(Key(VK_RETURN, kIdSearchBox, true)), PanelKeyAction::None);
    EXPECT_EQ(ClassifyPanelKey(Key(VK_RETURN, kIdDonationTable)), PanelKeyAction::None);
}

TEST(KeyRouting, TableKeysWithAndWithoutCtrl) {
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('A', kIdDonationTable))), PanelKeyAction::SelectAllRows);
    EXPECT_EQ(ClassifyPanelKey(Key('A', kIdDonationTable)), PanelKeyAction::None);
    EXPECT_EQ(ClassifyPanelKey(Key(VK_DELETE, kIdDonationTable)), PanelKeyAction::DeleteSelected);
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key(VK_DELETE, kIdDonationTable))), PanelKeyAction::DeleteSelected);
    EXPECT_EQ(ClassifyPanelKey(Key(VK_F2, kIdDonationTable)), PanelKeyAction::EditSelected);
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key(VK_F2, kIdDonationTable))), PanelKeyAction::EditSelected);
    // Delete in a text box edits the text, not the list.
    EXPECT_EQ(ClassifyPanelKey(Key(VK_DELETE, kIdNameBox, true)), PanelKeyAction::None);
    // Ctrl+A in a text box stays with the box; only the table selects all rows.
    EXPECT_EQ(ClassifyPanelKey(Ctrl(Key('A', kIdNameBox, true))), PanelKeyAction::None);
}

TEST(KeyRouting, TheCellEditorKeepsItsOwnKeys) {
    EXPECT_EQ(ClassifyPanelKey(InCellEditor(VK_ESCAPE)), PanelKeyAction::CancelCellEdit);
    EXPECT_EQ(ClassifyPanelKey(InCellEditor(VK_RETURN)), PanelKeyAction::CommitCellEdit);
    EXPECT_EQ(ClassifyPanelKey(InCellEditor(VK_TAB)), PanelKeyAction::CellEditNext);
    EXPECT_EQ(ClassifyPanelKey(Shift(InCellEditor(VK_TAB))), PanelKeyAction::CellEditPrevious);
    // Ctrl+Z in the cell editor is None even though textBoxCanUndo is not set.
    EXPECT_EQ(ClassifyPanelKey(Ctrl(InCellEditor('Z'))), PanelKeyAction::None);
    EXPECT_EQ(ClassifyPanelKey(InCellEditor(VK_F1)), PanelKeyAction::OpenHelp);
    // The editor sits over the table but Delete edits its text.
    PanelKeyContext overTable = InCellEditor(VK_DELETE);
    overTable.focusId = kIdDonationTable;
    // The cell editor flag wins over the table's focusId, so Delete is not DeleteSelected here.
    EXPECT_EQ(ClassifyPanelKey(overTable), PanelKeyAction::None);
}

}  // namespace
