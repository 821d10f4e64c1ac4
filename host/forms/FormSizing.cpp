// The hub's form sizing and screen members: fitting windows laid out for
// the 1024 by 768 design screen to the screen in use, the screen checks the
// statement library asks by name, the dialog sizes and system colours it
// reads, and the references to the main window.
#include "host/hub/Edition.h"
#include "host/hub/FormSubs.h"
#include "platform/controls/VbControls.h"
#include "platform/core/OleColor.h"
#include "platform/core/VbConv.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/FontSize.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/resizer/Sizing.h"

#include <QFont>
#include <QWidget>

namespace brindle {
namespace {

constexpr double kSmallFontLimit = 9.0;     // points; smaller fonts grow on large screens
constexpr double kFontGrowth = 2.0;         // points
constexpr int kLargeScreenWidth = 1280;     // pixels from which fonts grow
constexpr int kBaseScreenWidth = 1024;      // pixels of the design screen

// A form's controls in design order: named child widgets, depth first, a
// container before what it holds; windows the form owns are not its
// controls. The one walk of the sizer, so that it can move to the control
// model (platform/controls) once that lists what resizer containers hold.
QList<QWidget*> sizerControls(const QWidget* form) {
    QList<QWidget*> out;
    const std::function<void(const QWidget*)> walk = [&](const QWidget* parent) {
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) continue;
            const QString name = w->objectName();
            if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_"))) out.append(w);
            walk(w);
        }
    };
    walk(form);
    return out;
}

QWidget* firstControlOfType(const QWidget* form, const QString& typeName) {
    for (QWidget* w : sizerControls(form))
        if (vbctl::controlTypeName(w) == typeName) return w;
    return nullptr;
}

bool given(const QVariant& v) { return v.isValid() && !v.isNull(); }

// A twips argument declared as a 32-bit integer: converted as VB converts
// what is passed for one (rounded half to even; VbError 13 for no number).
double longArgument(const QVariant& v) {
    if (v.metaType().id() == QMetaType::QString) return vb::CLng(v.toString());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) raiseVb(vberr::TypeMismatch);
    return vb::CLng(d);
}

QObject* mainWindowOrRaise(FormSubs& hub) {
    QWidget* w = hub.frmMainForm();
    if (!w) raiseVb(vberr::ObjectNotSet);
    return w;
}

}  // namespace

int FormSubs::MyGrey() const { return OleColor::system(syscolor::InactiveCaption).toLong(); }
int FormSubs::MyWhite() const { return OleColor::system(syscolor::Window).toLong(); }

// ---- The main window ---------------------------------------------------------

void FormSubs::storeMainWindow(std::function<QWidget*()> factory) {
    m_mainWindowFactory = std::move(factory);
    m_mainWindow = nullptr;
    m_mainWindowMade = false;
    m_fMainFormIsMainWindow = true;
    m_fMainForm = nullptr;
}

QWidget* FormSubs::frmMainForm() {
    if (m_mainWindow) return m_mainWindow.data();
    // Made once: a window that was unloaded at the end of the run is not
    // brought back by a late reference to it.
    if (m_mainWindowMade || !m_mainWindowFactory) return nullptr;
    m_mainWindowMade = true;
    try {
        m_mainWindow = m_mainWindowFactory();
    } catch (...) {
        m_mainWindowMade = false;
        throw;
    }
    return m_mainWindow.data();
}

QWidget* FormSubs::fMainForm() {
    if (m_fMainFormIsMainWindow) return frmMainForm();
    return m_fMainForm.data();
}

void FormSubs::setFMainForm(QWidget* form) {
    m_fMainFormIsMainWindow = form && form == m_mainWindow;
    m_fMainForm = m_fMainFormIsMainWindow ? nullptr : form;
}

// ---- Screen ------------------------------------------------------------------

qint16 FormSubs::GetScreenRes() {
    const screen::ScreenFacts f = screen::facts();
    const double tpp = screen::twipsPerPixelX(f);
    return static_cast<qint16>(vb::CInt(f.widthPixels * tpp / tpp));
}

bool FormSubs::UsingBaseScreenResolution() { return GetScreenRes() == kBaseScreenWidth; }

bool FormSubs::ResizeScreen() {
    const screen::ScreenFacts f = screen::facts();
    const int w = f.widthPixels, h = f.heightPixels;
    const bool oddProportions = (w == 800 && h != 600) || (w == 1024 && h != 768) || (w == 1280 && h != 1024) ||
                                (w == 1400 && h != 1050);
    if (oddProportions) return true;
    const bool win2000OrLater = m_isWin2000OrLater ? m_isWin2000OrLater() : true;
    return win2000OrLater && (modFontSize::LargeFonts() || GetScreenRes() != kLargeScreenWidth);
}

// ---- Sizing --------------------------------------------------------------------

void FormSubs::FormSizer(QWidget* MyForm, QObject* MyFrame, bool NoFontResize, const QVariant& OriginalWidth,
                         const QVariant& OriginalHeight) {
    if (!MyForm) raiseVb(vberr::ObjectNotSet);
    // 1. Defaults: the form is the frame; its current size the design size.
    QObject* frameObject = MyFrame ? MyFrame : MyForm;
    const double originalWidth = given(OriginalWidth) ? longArgument(OriginalWidth) : screen::xTwips(MyForm->width());
    const double originalHeight =
        given(OriginalHeight) ? longArgument(OriginalHeight) : screen::yTwips(MyForm->height());

    // 2. Only a form with a resizer is fitted; its resizer lays out again.
    QWidget* resizer = firstControlOfType(MyForm, QStringLiteral("ElasticOne"));
    if (!resizer) return;
    letRequired(resizer, u"FreezeElastics", false);

    // 3.-5. The screen; the settlement edition widens windows on 800 pixels.
    const int screenWidth = GetScreenRes();
    double widthFactor = 1.0, heightFactor = 1.0;
    if (screenWidth == 800 && edition::Brindle()) {
        widthFactor = 1.2;
        heightFactor = 1.1;
    }
    if (UsingBaseScreenResolution()) return;

    // 6. The new size, left and top unchanged.
    auto* frame = qobject_cast<QWidget*>(frameObject);
    if (!frame) raiseVb(vberr::NoSuchMember);
    const QSizeF size = sizing::fitToScreen(QSizeF(originalWidth, originalHeight), widthFactor, heightFactor,
                                            QSizeF(screen::widthTwips(), screen::heightTwips()));
    frame->resize(screen::xPixels(size.width()), screen::yPixels(size.height()));

    // 7.-8. Large screens: small fonts grow by 2 points.
    if (screenWidth < kLargeScreenWidth || NoFontResize) return;
    for (QWidget* control : sizerControls(MyForm)) {
        try {
            QFont font = control->font();
            const double points = font.pointSizeF();
            // Fonts sized in pixels have no point size and are passed over.
            if (points <= 0 || points >= kSmallFontLimit) continue;
            font.setPointSizeF(points + kFontGrowth);
            control->setFont(font);
        } catch (...) {
            // A control that refuses is passed over.
        }
    }
}

void FormSubs::ElasticResizeChildrenEvent(QObject* MyControl) { letRequired(MyControl, u"ResizeChildren", true); }

// ---- The main window's position ----------------------------------------------

void FormSubs::Resizer(const QVariant& MyTop, const QVariant& MyHeight, const QVariant& MyLeft,
                       const QVariant& MyWidth, const QVariant& MyWindowState) {
    QObject* main = mainWindowOrRaise(*this);
    letRequired(main, u"WindowState", MyWindowState);
    bool numeric = false;
    if (MyWindowState.toDouble(&numeric) != 0 || !numeric) return;
    letRequired(main, u"Top", MyTop);
    letRequired(main, u"Height", MyHeight);
    letRequired(main, u"Left", MyLeft);
    letRequired(main, u"Width", MyWidth);
}

void FormSubs::Mover(const QVariant& MyTop, const QVariant& MyHeight, const QVariant& MyLeft,
                     const QVariant& MyWidth) {
    QObject* main = mainWindowOrRaise(*this);
    letRequired(main, u"Top", MyTop);
    letRequired(main, u"Height", MyHeight);
    letRequired(main, u"Left", MyLeft);
    letRequired(main, u"Width", MyWidth);
}

}  // namespace brindle
