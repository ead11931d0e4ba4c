/*
 * Reads and answers the modal Qt dialog that is active at the moment. Each entry point fetches the
 * dialog through OpenDialog and returns false when there is none or when it is not of the kind
 * needed. Button texts go through Plain both when they are reported and when they are matched, so
 * a text taken from GetOpenQtDialog can be passed to ClickOpenQtMessageBoxButton unchanged.
 */
#include "platform/ui/testing/qt_dialog_probe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QMetaObject>

namespace {

QDialog* OpenDialog() {
    return qobject_cast<QDialog*>(QApplication::activeModalWidget());
}

CString Plain(const QString& text) {
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    return CString(plain.toUtf8().toStdString());
}

} // namespace

bool GetOpenQtDialog(tagOpenQtDialog& rDialog) {
    QDialog* dialog = OpenDialog();
    if (!dialog)
        return false;
    // Cleared first, so that nothing of an earlier dialog stays; for a dialog that is no message
    // box, strText and buttons remain empty.
    rDialog = tagOpenQtDialog();
    rDialog.strTitle = Plain(dialog->windowTitle());
    if (auto* box = qobject_cast<QMessageBox*>(dialog)) {
        rDialog.strText = CString(box->text().toUtf8().toStdString());
        for (QAbstractButton* button : box->buttons())
            rDialog.buttons.push_back(Plain(button->text()));
    }
    rDialog.bFileDialog = qobject_cast<QFileDialog*>(dialog) != nullptr;
    return true;
}

bool ClickOpenQtMessageBoxButton(const char* text) {
    auto* box = qobject_cast<QMessageBox*>(OpenDialog());
    if (!box)
        return false;
    for (QAbstractButton* button : box->buttons()) {
        if (Plain(button->text()) == text) {
            button->click();
            return true;
        }
    }
    return false;
}

bool RejectOpenQtDialog() {
    QDialog* dialog = OpenDialog();
    if (!dialog)
        return false;
    dialog->reject();
    return true;
}

bool AcceptOpenQtFileDialog(const char* path) {
    auto* dialog = qobject_cast<QFileDialog*>(OpenDialog());
    if (!dialog)
        return false;
    dialog->selectFile(QString::fromUtf8(path));
    // The file dialog's accept is a protected slot: it checks the choice as a click on its button does.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    return true;
}
