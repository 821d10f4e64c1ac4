// The tabbed form layout, the tab and panel moves, and the pre-printed
// background texts of tabbed forms.
#include "host/forms/TabbedForms.h"
#include "host/forms/clsPicOptions.h"

#include "host/data/BackgroundText.h"
#include "host/hub/FormSubs.h"
#include "host/hub/HubHooks.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/VbControls.h"
#include "platform/controls/VbKeys.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/ui/UiServices.h"

#include <QWidget>

namespace brindle {
namespace tabbed {

// More tab rows push the panel down and shorten it by nearly the same amount, so its bottom edge
// hardly moves: 1100 + 4760 = 5860 for three rows, 825 + 5050 = 5875 for two, 550 + 5340 = 5890
// otherwise.
RowMeasures rowMeasures(int rows) {
    if (rows == 3) return {1100, 290, 4760};
    if (rows == 2) return {825, 275, 5050};
    return {550, 260, 5340};
}

// The result sits 120 twips left of the true centre. On a screen 15360 twips wide, a 9340 panel
// gets (15360 - 9340) / 2 - 120 = 2890. A screen narrower than the panel gives a negative Left.
double centredLeft(double panelWidth) { return (screen::widthTwips() - panelWidth) / 2 - 120; }

int tabCount(QObject* strip) {
    if (auto* t = qobject_cast<TabStrip*>(strip)) return t->TabCount();
    QObject* tabs = objectOf(getRequired(strip, u"Tabs"));
    return getRequired(tabs, u"Count").toInt();
}

// The result counts from 1 while the panels and boxes are indexed from 0, so callers subtract 1
// before they look up a panel.
int selectedTab(QObject* strip) {
    if (auto* t = qobject_cast<TabStrip*>(strip)) return t->SelectedIndex();
    return getRequired(objectOf(getRequired(strip, u"SelectedItem")), u"Index").toInt();
}

void selectTab(QObject* strip, int index) {
    if (auto* t = qobject_cast<TabStrip*>(strip)) {
        t->setSelectedIndex(index);
        return;
    }
    QObject* tabs = objectOf(getRequired(strip, u"Tabs"));
    setRequired(strip, u"SelectedItem", objectOf(callRequired(tabs, u"Item", {index})));
}

// Reading falls back to Text whenever TextRTF does not succeed, whatever the reason. setBoxContent
// is stricter: it falls back just for a missing member and throws other errors, so that a refused
// rich text is not stored as plain text.
QString boxContent(QObject* box) {
    const CallResult r = getByName(box, u"TextRTF");
    if (r.done()) return r.value.toString();
    return getRequired(box, u"Text").toString();
}

void setBoxContent(QObject* box, const QString& content) {
    const CallResult r = letByName(box, u"TextRTF", content);
    if (r.noSuchMember())
        letRequired(box, u"Text", content);
    else if (!r.done())
        throw r.error();
}

}  // namespace tabbed

namespace {
// The hub activates its forms here.
const bool g_formActivatorSet = (hubhooks::setFormActivator(&tabbed::activateForm), true);


using namespace tabbed;
using tabgeo::Edge;

QWidget* strip(QWidget* form) { return vbctl::findControl(form, QStringLiteral("tbsOptions")); }

QWidget* panel(QWidget* form, int index) {
    return vbctl::findControl(form, QStringLiteral("picOptions"), QString::number(index));
}

QWidget* box(QWidget* form, int index) {
    return vbctl::findControl(form, QStringLiteral("rtfForm"), QString::number(index));
}

// A control that does not accept Enabled by name is switched through the widget itself, so plain
// widgets work here too.
void setEnabled(QWidget* w, bool on) {
    const CallResult r = letByName(w, u"Enabled", on);
    if (!r.done()) w->setEnabled(on);
}

void showSystemError(const char* tag, const VbError& e) {
    MsgBox(QStringLiteral("System Error [%1]. ").arg(QLatin1String(tag)) + QStringLiteral("\r\n") +
               QStringLiteral("Error : ") + e.description() + QStringLiteral(" Error Number:  ") +
               QString::number(e.number()),
           vbCritical, QStringLiteral("Error"));
}

QString backgroundPath(const QString& progDir, const QString& formName) {
    return files::findCaseInsensitive(progDir, bgtext::backgroundFileName(formName));
}

// The first three characters of the form's name are dropped and the panel index added: "frmLease"
// with index 2 looks for "Lease2.txt".
QString pageCopyPath(const QString& progDir, const QString& formName, int index) {
    return files::findCaseInsensitive(progDir, formName.mid(3) + QString::number(index) + QStringLiteral(".txt"));
}

}  // namespace

// ---- Layout -----------------------------------------------------------------

void FormSubs::TabbedFormLayout(QWidget* MyForm) {
    const QString name = vbctl::formName(MyForm);
    QWidget* tbs = strip(MyForm);
    QWidget* first = panel(MyForm, 0);
    QWidget* scroll = vbctl::findControl(MyForm, QStringLiteral("VScroll1"));
    const RowMeasures m = rowMeasures(getRequired(MyForm, u"TabStripRows").toInt());

    // The width has to be written before Left, because centredLeft works from the width read back.
    // The strip then copies the panel's Left, which keeps the two aligned.
    tabgeo::set(first, Edge::Width, PanelWidth);
    // Panel 0 is the one left in view below, and Slider takes this index as the panel to slide
    // out, so both must agree after a layout.
    m_shownPanelIndex = 0;
    tabgeo::set(first, Edge::Top, m.panelTop);
    tabgeo::set(first, Edge::Left, centredLeft(tabgeo::width(first)));
    tabgeo::set(tbs, Edge::Left, tabgeo::left(first));
    tabgeo::set(tbs, Edge::Width, PanelWidth);
    tabgeo::set(tbs, Edge::Top, m.stripTop);
    tabgeo::set(scroll, Edge::Top, m.panelTop);
    tabgeo::set(scroll, Edge::Height, m.panelHeight);

    const int tabs = tabCount(tbs);
    for (int i = 0; i < tabs; ++i) {
        QWidget* p = panel(MyForm, i);
        // Panels other than the first wait far off to the right instead of being hidden; showing a
        // tab is then a matter of changing Left.
        if (i > 0) tabgeo::set(p, Edge::Left, ParkedRight);
        tabgeo::setBackColor(p, PanelBackColor);
        tabgeo::set(p, Edge::Height, m.panelHeight);
        tabgeo::set(p, Edge::Width, PanelWidth);
        tabgeo::set(p, Edge::Top, m.panelTop);

        QWidget* b = box(MyForm, i);
        letRequired(b, u"Locked", IsExe());
        setEnabled(b, true);
        tabgeo::setBackColor(b, PanelBackColor);
        // A box with a vertical scroll bar (2) fills the panel's 9340 twips from Left 0. A box
        // without one starts at 10 and is 9250 wide, which leaves 80 twips free on its right.
        const bool vertical = getOptional(b, u"ScrollBars").value.toInt() == 2;
        tabgeo::set(b, Edge::Width, vertical ? BoxWidthWithScrollBar : BoxWidthPlain);
        tabgeo::set(b, Edge::Height, m.panelHeight);
        tabgeo::set(b, Edge::Top, 0);
        tabgeo::set(b, Edge::Left, vertical ? 0 : 10);
        // A tab without a cached text ends the load (VbError 5).
        setBoxContent(b, colScreentBackgroundText()->Item(name + QString::number(i)).text());
        if (i > 0) tabgeo::set(p, Edge::Left, ParkedRight);
    }
}

// ---- Showing a tab ----------------------------------------------------------

void FormSubs::TabOptions(QWidget* MyForm) {
    try {
        QWidget* tbs = strip(MyForm);
        const int selected = selectedTab(tbs);
        const QList<QWidget*> panels = tabgeo::controlArray(MyForm, QStringLiteral("picOptions"));
        for (QWidget* p : panels) {
            // Tab 2 brings in the panel with Index 1. The others are both parked and disabled,
            // since a panel that is merely out of sight could still take the keyboard focus.
            if (p->property("Index").toInt() == selected - 1) {
                tabgeo::set(p, Edge::Left, centredLeft(tabgeo::width(p)));
                setEnabled(p, true);
                tabgeo::set(tbs, Edge::Left, tabgeo::left(p));
            } else {
                tabgeo::set(p, Edge::Left, ParkedLeft);
                setEnabled(p, false);
            }
        }
    } catch (const VbError& e) {
        showSystemError("TabOptions", e);
    }
}

// Slides the selected tab's panel in from the right while the shown one leaves to the left. The
// strip's selection must have changed before the call, as the target is read from it;
// m_shownPanelIndex still names the outgoing panel at that point.
void FormSubs::Slider(QWidget* MyForm) {
    const int target = selectedTab(strip(MyForm)) - 1;
    const int old = m_shownPanelIndex;
    QWidget* oldPanel = panel(MyForm, old);
    // The outgoing panel's Left is where the new one must end, so the slide keeps to the position
    // the layout or TabOptions chose.
    const double home = tabgeo::left(oldPanel);
    const double w = tabgeo::width(oldPanel);
    m_shownPanelIndex = static_cast<qint16>(target);
    if (target == old) return;
    QWidget* newPanel = panel(MyForm, target);
    setEnabled(oldPanel, false);
    // The two panels lie side by side while sliding, so no restacking is
    // needed (and the form's design order of controls stays as it is).
    tabgeo::set(newPanel, Edge::Left, home + (w > 0 ? w : 0));
    double step = SlideStep;
    int counter = 0;
    while (tabgeo::left(newPanel) != home) {
        ++counter;
        const double remaining = tabgeo::left(newPanel) - home;
        // The last step shrinks to what is left, so the loop's exact comparison comes true. Over
        // 9340 twips there are 124 steps of 75, which make 9300, and a final one of 40. This
        // relies on tabgeo returning a written Left unrounded.
        if (remaining <= step) step = remaining;
        tabgeo::set(newPanel, Edge::Left, tabgeo::left(newPanel) - step);
        tabgeo::set(oldPanel, Edge::Left, tabgeo::left(oldPanel) - step);
        // Painting on every third step forces the movement onto the screen, as the loop does not
        // return to the event loop in between.
        if (counter > 2) {
            newPanel->repaint();
            counter = 0;
        }
    }
    setEnabled(newPanel, true);
    // Parking to the right puts the old panel back where the layout keeps waiting panels; the
    // slide had left it one panel width left of home.
    tabgeo::set(oldPanel, Edge::Left, ParkedRight);
}

// The key plays no part: the direction and target come from the strip's selection, which must
// already be updated.
void FormSubs::KeySlider(QWidget* MyForm, qint16 MyKeyCode) {
    Q_UNUSED(MyKeyCode);
    Slider(MyForm);
}

// One twip to the left per call, for the selected tab's panel only.
void FormSubs::SlideTabOptions(QWidget* MyForm) {
    QWidget* tbs = strip(MyForm);
    const int selected = selectedTab(tbs);
    for (QWidget* p : tabgeo::controlArray(MyForm, QStringLiteral("picOptions"))) {
        if (p->property("Index").toInt() == selected - 1) {
            tabgeo::set(p, Edge::Left, tabgeo::left(p) - 1);
            setEnabled(p, true);
            tabgeo::set(tbs, Edge::Left, tabgeo::left(p));
        } else {
            tabgeo::set(p, Edge::Left, ParkedLeft);
            setEnabled(p, false);
        }
    }
}

// Moves the panels of the form passed in, not the list that clsPicOptions keeps, so it works
// without an earlier TopAndBottom call.
void FormSubs::ScrollTbs(qint16& MyKeyCode, QWidget* MyForm) {
    clsPicOptions::slide(tabgeo::controlArray(MyForm, QStringLiteral("picOptions")), MyKeyCode);
}

// The panel in view is the selected tab's: the shown panel is centred on
// the screen, which on a wide screen lies beyond any fixed "in view" range.
void FormSubs::FrontBack(QWidget* MyForm) {
    try {
        setOldVal(OldValRandomString());
        QWidget* active = vbctl::activeControl(MyForm);
        // Focus in a control whose name contains txtBackDown means forward; any other control, or
        // no focus at all, means back.
        const bool down = active && active->objectName().contains(QLatin1String("txtBackDown"), Qt::CaseInsensitive);
        QWidget* tbs = strip(MyForm);
        const int count = tabCount(tbs);
        const int current = selectedTab(tbs) - 1;
        // Counted from 0 here and wrapped at both ends. With three tabs, forward from 2 gives 3,
        // which becomes 0 and selects tab 1; back from 0 gives -1, which becomes 2 and selects tab
        // 3.
        int target = down ? current + 1 : current - 1;
        if (target >= count) target = 0;
        if (target < 0) target = count - 1;
        // The focus goes to the strip before the selection changes, so it is no longer inside the
        // panel that is about to be replaced.
        tbs->setFocus(Qt::OtherFocusReason);
        selectTab(tbs, target + 1);
    } catch (const VbError& e) {
        showSystemError("FrontBack", e);
    }
}

QVariant FormSubs::FormKeyDown(QWidget* MyForm, qint16& KeyCode, qint16& Shift) {
    try {
        if (KeyCode != vbkeys::vbKeyTab || !(Shift & vbkeys::CtrlMask)) return {};
        QWidget* tbs = strip(MyForm);
        const int count = tabCount(tbs);
        const int current = selectedTab(tbs);
        // Here the tabs count from 1, unlike in FrontBack. With three tabs, Ctrl+Shift+Tab on tab
        // 1 gives 0 and wraps to 3; Ctrl+Tab on tab 3 gives 4 and wraps to 1.
        int target = (Shift & vbkeys::ShiftMask) ? current - 1 : current + 1;
        if (target > count) target = 1;
        if (target < 1) target = count;
        selectTab(tbs, target);
    } catch (const VbError& e) {
        showSystemError("FormKeyDown", e);
    }
    return {};
}

// ---- Background texts ---------------------------------------------------------

void FormSubs::OpenFormBackgroundFile(QWidget* MyForm) {
    try {
        if (!m_backgroundCacheMade) {
            setColScreentBackgroundText(nullptr);
            m_backgroundFormsCached = 0;
            m_backgroundCacheMade = true;
        }
        const QString name = vbctl::formName(MyForm);
        const QString key = QStringLiteral("FormName") + name;
        // The marker entry under "FormName" plus the name tells that the form was handled since
        // the cache was last emptied, so its file is not read again.
        if (const CollItem* seen = colScreentBackgroundText()->Find(key); seen && seen->isText()) return;
        // The cache holds the texts of up to eight forms. When a ninth comes, the count is 8 and
        // everything is dropped at once, markers included, so earlier forms are read again when
        // next opened.
        if (m_backgroundFormsCached > 7) {
            setColScreentBackgroundText(nullptr);
            m_backgroundFormsCached = 0;
        }
        // The reference is taken after the possible resets above; one taken earlier would refer to
        // the collection they replace.
        Collection& cache = *colScreentBackgroundText();
        cache.Add(QStringLiteral("FormAdded"), key);
        ++m_backgroundFormsCached;

        const QStringList records = bgtext::decodeRecords(bgtext::readFile(backgroundPath(ProgDir(), name)));
        QStringList texts;
        // Stores the texts under the name plus the tab index, such as "frmLease0", the keys that
        // TabbedFormLayout reads. An entry already there is removed first, so the new text takes
        // its place.
        auto keep = [&] {
            for (int i = 0; i < texts.size(); ++i) {
                const QString k = name + QString::number(i);
                if (cache.Contains(k)) cache.Remove(k);
                cache.Add(texts.at(i), k);
            }
        };
        try {
            // The list is passed in as well as assigned, so that texts split off before a failure
            // are still at hand. The handler keeps those and rethrows, which lets the outer catch
            // report a VbError.
            texts = bgtext::split(records.last(), tabCount(strip(MyForm)), &texts);
        } catch (...) {
            keep();
            throw;
        }
        keep();
    } catch (const VbError&) {
        MsgBox(QStringLiteral("An error occurred in <<OpenFormBackgroungFile>>, you should exit and restart this program"),
               vbCritical, QStringLiteral("Error Opening Form"));
    }
}

// Writes the boxes out twice: a file per tab through the box's own SaveFile, and one combined
// record that OpenFormBackgroundFile can split again. The texts are gathered in tab order, because
// their position is what ties them to a tab.
void FormSubs::SaveBack(QWidget* MyForm) {
    const QString name = vbctl::formName(MyForm);
    const int tabs = tabCount(strip(MyForm));
    QStringList texts;
    for (int i = 0; i < tabs; ++i) {
        QWidget* b = box(MyForm, i);
        callRequired(b, u"SaveFile", {pageCopyPath(ProgDir(), name, i)});
        texts.append(boxContent(b));
    }
    files::writeAllAtomic(backgroundPath(ProgDir(), name), bgtext::encodeRecord(bgtext::combine(texts)));
}

// Writes the separate page files alone; the combined background file stays as it was.
void FormSubs::SaveBackToSeparateBins(QWidget* MyForm) {
    const QString name = vbctl::formName(MyForm);
    const int tabs = tabCount(strip(MyForm));
    for (int i = 0; i < tabs; ++i) SaveRtfToBin(box(MyForm, i), pageCopyPath(ProgDir(), name, i));
}

namespace {

// The form's button that saves its edited background text; a form without
// one has no background text to edit.
QWidget* backgroundSaveButton(QWidget* form) {
    for (QWidget* c : vbctl::formControls(form))
        if (c->objectName().compare(QLatin1String("CmdTempSaveBackgroundText"), Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

}  // namespace

void FormSubs::EditBackground() {
    QWidget* form = pubActiveForm();
    if (!form) raiseVb(91);
    QWidget* button = backgroundSaveButton(form);
    if (!button) return;
    // The button is kept out of sight at ParkedLeft outside editing, so this Left is what brings
    // it into view. EditBackGroundCancel sends it back.
    tabgeo::set(button, Edge::Left, 1110);
    setEnabled(button, true);
    button->setFocus(Qt::OtherFocusReason);
    for (QWidget* b : tabgeo::controlArray(form, QStringLiteral("rtfForm"))) {
        // A box that cannot be changed is passed over.
        if (letByName(b, u"Locked", false).done()) setEnabled(b, true);
    }
}

void FormSubs::EditBackGroundCancel() {
    QWidget* form = pubActiveForm();
    if (!form) raiseVb(91);
    QWidget* button = backgroundSaveButton(form);
    if (!button) return;
    tabgeo::set(button, Edge::Left, ParkedLeft);
    setEnabled(button, false);
    // Cancelling locks the boxes again but does not restore their content; edits made so far stay
    // in them.
    for (QWidget* b : tabgeo::controlArray(form, QStringLiteral("rtfForm"))) letRequired(b, u"Locked", true);
}

}  // namespace brindle
