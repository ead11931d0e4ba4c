#pragma once
// How the workstation's dialogs show fields and lists that a setting leaves unused: greyed and empty,
// so a number that means nothing is not shown; and how they take what is still being typed.

#include <initializer_list>
#include <span>

class CComboBox;
class CEditValue;

// Enabled with its value, or greyed with no number.
void ShowValueInUse(CEditValue& edit, bool bInUse);
// Enabled with the entry selected, or greyed with none.
void ShowChoiceInUse(CComboBox& list, int nEntry, bool bInUse);
// Adds the entries in order and selects one (-1: none).
void FillList(CComboBox& list, std::span<const char* const> entries, int nSelected);
// Every enabled field reads what was typed and tells the dialog (a greyed one keeps showing nothing).
void CommitFields(std::initializer_list<CEditValue*> fields);
