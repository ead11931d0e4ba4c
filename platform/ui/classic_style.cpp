#include "platform/ui/classic_style.h"

#include "platform/ui/gdi_data.h"
#include "platform/ui/sys_colors.h"

#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QWidget>

namespace {

// Qt's Windows style, but a drop-down list's field is the window colour, as the classic one is.
class CClassicStyle final : public QProxyStyle {
public:
    explicit CClassicStyle(QStyle* base) : QProxyStyle(base) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        if (control != CC_ComboBox || !combo || combo->editable) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionComboBox field = *combo;
        field.subControls &= ~SC_ComboBoxArrow;
        field.palette.setBrush(QPalette::Button, field.palette.brush(QPalette::Base));
        QProxyStyle::drawComplexControl(control, &field, painter, widget);
        QStyleOptionComboBox arrow = *combo;
        arrow.subControls &= SC_ComboBoxArrow;
        QProxyStyle::drawComplexControl(control, &arrow, painter, widget);
    }
};

QStyle* ClassicStyle() {
    // Lives as long as the program: widgets keep a pointer to it.
    static QStyle* s_style = [] {
        QStyle* base = QStyleFactory::create(QStringLiteral("Windows"));
        return new CClassicStyle(base ? base : QStyleFactory::create(QStringLiteral("Fusion")));
    }();
    return s_style;
}

void ApplyTo(QWidget& widget) {
    widget.setStyle(ClassicStyle());
    QPalette palette = widget.palette();
    const struct {
        QPalette::ColorRole role;
        int color;
    } roles[] = {
        {QPalette::Button, COLOR_BTNFACE},
        {QPalette::ButtonText, COLOR_BTNTEXT},
        {QPalette::Light, COLOR_3DHIGHLIGHT},
        {QPalette::Midlight, COLOR_3DLIGHT},
        {QPalette::Mid, COLOR_3DSHADOW},
        {QPalette::Dark, COLOR_3DSHADOW},
        {QPalette::Shadow, COLOR_3DDKSHADOW},
        {QPalette::Base, COLOR_WINDOW},
        {QPalette::Text, COLOR_WINDOWTEXT},
        {QPalette::Highlight, COLOR_HIGHLIGHT},
        {QPalette::HighlightedText, COLOR_HIGHLIGHTTEXT},
    };
    // The same colours in every group, as the bridge gives them: a control behind a modal dialog (whose
    // owner is disabled) is not greyed; a disabled control greys its text by its own colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto& entry : roles)
            palette.setColor(group, entry.role, ToQColor(GetSysColor(entry.color)));
    }
    widget.setPalette(palette);
}

} // namespace

void UseClassicLook(QWidget& widget) {
    ApplyTo(widget);
    for (QWidget* child : widget.findChildren<QWidget*>())
        ApplyTo(*child);
}
