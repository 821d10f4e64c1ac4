#include "SamplePicFill.h"
#include "SamplePlace.h"

#include "controls/ZtTextControlBase.h"
#include "controls/ztTextControl.h"
#include "host/fields/RichTextBox.h"
#include "host/windows/StatusBar.h"
#include "host/forms/TabbedFormsGeometry.h"
#include "platform/controls/FieldRouter.h"
#include "platform/controls/LineControl.h"
#include "platform/controls/TabStrip.h"
#include "platform/controls/ActiveControl.h"
#include "platform/controls/VbControls.h"
#include "platform/core/Currency.h"
#include "platform/core/FileUtil.h"
#include "platform/dispatch/CallByName.h"
#include "platform/menu/MenuModel.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/ScreenFacts.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QLineF>
#include <algorithm>
#include <cmath>
#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace brindle::tabssample {
namespace {

using tabgeo::Edge;

// Where the pages begin on the form (twips), below the strip of tabs, and
// the room between two pages (pixels).
constexpr double kPagesTop = 1620;
constexpr int kPageGap = 8;

// Twips a text box on screen wants beyond its printed text (its frame and
// inner margins); how far above a struck line's capitals its leader runs;
// and how far from the sheet's edges a margin's text stands (within what
// printers print).
constexpr double kInsertBoxPad = 150;
constexpr double kLeaderRise = 60;
constexpr double kPageEdge = 360;

// The top of a one-line field (270 twips high) written on the printed rule
// at `rule` twips down the page. Print lets a value's letters reach a
// little below its box (a 10-point value ends some 20 twips under it), so
// the box ends 45 twips above the rule and the rule runs clear under the
// value instead of through the foot of its letters.
constexpr double onRule(double rule) { return rule - 45 - 270; }

// The line height a paragraph field asks for to print on rules `pitch`
// twips apart on a letter page, whose print stretches a field's line height
// by the page's height over 15360 twips.
QString letterLinePitch(double pitch) { return QString::number(pitch * 15360 / 15840, 'f', 4); }

// Where a strike-out's text goes for the margin of its code, and the lines
// that lead from it to the strike-out (twips of the page): 12 and 18 the
// left and right margins, level with the struck line; 24 and 25 the top
// margin, 26 and 27 the bottom one, on the left and on the right side. A
// side margin is narrow: a text too wide for it runs up the margin, turned
// a quarter as initials are, from the foot of the struck line; it never
// stands over the page's printed words.
struct MarginBox {
    QPointF topLeft;
    bool rightAligned = false;
    bool upright = false;
    std::vector<QLineF> leaders;
};

// The pages' printed text runs from 900 to 11340 twips across.
constexpr double kColumnLeft = 900;
constexpr double kColumnRight = 11340;

MarginBox marginBox(int code, const QWidget* page, QSizeF printed, double strikeLeft, double strikeRight,
                    double strikeY, double leaderY) {
    const double w = printed.width() + kInsertBoxPad, h = printed.height();
    const double pageWidth = tabgeo::width(page), pageHeight = tabgeo::height(page);
    MarginBox box;
    box.rightAligned = code == 18 || code == 25 || code == 27;
    const double x = box.rightAligned ? pageWidth - kPageEdge - w : kPageEdge;
    const double end = box.rightAligned ? strikeRight : strikeLeft;
    if (code == 12 || code == 18) {
        const bool fits = box.rightAligned ? x >= kColumnRight : x + w <= kColumnLeft;
        if (fits) {
            box.topLeft = QPointF(x, leaderY);
            // From the edge of the text as it prints (the box on screen
            // holds a little more).
            box.leaders.emplace_back(box.rightAligned ? x + w - printed.width() : x + printed.width(), leaderY, end,
                                     leaderY);
        } else {
            // Up the middle of the margin, its foot at the foot of the
            // struck line's letters, and never above the sheet's edge.
            box.upright = true;
            const double left = box.rightAligned ? (kColumnRight + pageWidth - kPageEdge - h) / 2
                                                 : (kPageEdge + kColumnLeft - h) / 2;
            const double top = std::max(kPageEdge, strikeY + h / 2 - w);
            box.topLeft = QPointF(left, top);
            box.leaders.emplace_back(box.rightAligned ? left : left + h, leaderY, end, leaderY);
        }
    } else {
        const bool top = code == 24 || code == 25;
        box.topLeft = QPointF(x, top ? kPageEdge : pageHeight - kPageEdge - h);
        box.leaders.emplace_back(x + w / 2, top ? box.topLeft.y() + h : box.topLeft.y(), end, leaderY);
    }
    box.leaders.emplace_back(end, leaderY, end, strikeY);
    return box;
}

// An inserted text turned a quarter to the left, as it prints: read from
// the bottom up, its line's top against the box's left edge.
class UprightInsertText : public QWidget {
public:
    UprightInsertText(QWidget* insert, QFont font) : QWidget(insert), m_insert(insert), m_font(std::move(font)) {
        setObjectName(QStringLiteral("qt_uprightText"));
        setGeometry(insert->rect());
        insert->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(m_font);
        painter.translate(0, height());
        painter.rotate(-90);
        painter.drawText(QPointF(0, QFontMetricsF(m_font).ascent()), getRequired(m_insert, u"InsertText").toString());
    }
    // It covers the whole box, whatever size the box takes.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_insert && event->type() == QEvent::Resize) setGeometry(m_insert->rect());
        return false;
    }

private:
    QWidget* m_insert;
    QFont m_font;
};

// Left, top, width and height in twips of the page.
void at(QWidget* w, double left, double top, double width, double height) {
    tabgeo::set(w, Edge::Left, left);
    tabgeo::set(w, Edge::Top, top);
    tabgeo::set(w, Edge::Width, width);
    tabgeo::set(w, Edge::Height, height);
}

// A field of the text-box control library with its capacity.
QWidget* field(QWidget* page, const char* registered, const char* name, const char* capacity, vbctl::BoxKind kind) {
    QWidget* w = zttext::createControl(QString::fromLatin1(registered), page, QString::fromLatin1(name));
    letRequired(w, u"MaxLength", QString::fromLatin1(capacity));
    vbctl::declareBoxKind(w, kind);
    return w;
}

// One row of the menu bar: where it goes, what it is, and the hub member a
// click calls with the form (an array's element passes its index first; a
// form-set item passes the set and the index; False passes False alone).
enum class PfShape { Title, SubMenu, Command, Array };
enum class PfCall { None, Form, IndexForm, FormSet, False };
struct PfMenuRow {
    const char* parent;
    const char* name;
    const char* caption;
    PfShape shape;
    PfCall call;
    const char* member;
    int formSet;
    bool visible = true;
};

constexpr int kPfFormSets = 15;

std::vector<PfMenuRow> pfMenuRows() {
    using S = PfShape;
    using C = PfCall;
    std::vector<PfMenuRow> rows = {
        {"", "mnuFile", "&File", S::Title, C::Form, "ClickMenuFile", 0},
        // The main window is hidden while the form is up: its file commands are here.
        {"mnuFile", "mnuFileNew", "New", S::Command, C::Form, "ClickMenuFileNew", 0},
        {"mnuFile", "mnuFileOpen", "Open", S::Command, C::Form, "ClickMenuFileOpen", 0},
        {"mnuFile", "mnuFileSave", "&Save", S::Command, C::Form, "ClickMenuFileSave", 0},
        {"mnuFile", "mnuFileSaveAs", "Save As...", S::Command, C::Form, "ClickMenuFileSaveAs", 0},
        {"mnuFile", "mnuFilePrint", "&Print", S::Command, C::Form, "ClickMenuFilePrint", 0},
        // The print selection: several forms into one document.
        {"mnuFile", "mnuFilePrintSeveral", "Print Several Forms\u2026", S::Command, C::False, "SelectPrintPF", 0},
        {"mnuFile", "mnuFileDevPrint", "DevPrint", S::Command, C::Form, "ClickMenuFileDevPrint", 0},
        {"mnuFile", "mnuFileExit", "E&xit", S::Command, C::Form, "ClickMenuFileExit", 0},
        {"", "mnuFormat", "&Format", S::Title, C::Form, "ClickMenuFormat", 0},
        {"mnuFormat", "mnuFormatBold", "&Bold", S::Command, C::Form, "ClickMenuFormatBold", 0},
        {"", "mnuSelectForm", "&Select Form", S::Title, C::None, "", 0},
        {"mnuSelectForm", "mnuFarBar", "Far/Bar Forms", S::SubMenu, C::None, "", 0},
        {"mnuSelectForm", "mnuFarRes", "FAR Residential Forms", S::SubMenu, C::None, "", 0},
    };
    static const std::vector<QByteArray> setNames = [] {
        std::vector<QByteArray> names;
        for (int n = 0; n < kPfFormSets; ++n) {
            names.push_back("mnuFormSet" + QByteArray::number(n));
            names.push_back("mnuFormSet" + QByteArray::number(n) + "Form");
        }
        return names;
    }();
    for (int n = 0; n < kPfFormSets; ++n) {
        rows.push_back({"mnuSelectForm", setNames[2 * n].constData(), "", S::SubMenu, C::None, "", n, false});
        rows.push_back({setNames[2 * n].constData(), setNames[2 * n + 1].constData(), "", S::Array, C::FormSet,
                        "SelectMenu", n});
    }
    const std::vector<PfMenuRow> rest = {
        {"", "mnuTools", "&Tools", S::Title, C::Form, "ClickMenuTools", 0},
        {"mnuTools", "mnuToolsStrikeout", "Strikeout", S::Command, C::Form, "ClickMenuToolsStrikeout", 0},
        {"mnuTools", "mnuToolsSetUserPreferences", "&Set User Preferences", S::Command, C::Form,
         "ClickMenuToolsSetUserPreferences", 0},
        {"mnuTools", "mnuToolsGenerate", "&Generate or Edit Addendum", S::Command, C::Form, "ClickMenuToolsGenerate",
         0},
        {"mnuTools", "mnuToolsSubMenu", "", S::Array, C::IndexForm, "ClickMenuToolsSubMenu", 0, false},
        {"", "mnuDevTools", "&Dev tools", S::Title, C::None, "", 0},
        {"mnuDevTools", "mnuDevToolsSubMenu", "-", S::Array, C::IndexForm, "ClickMenuDevToolsSubMenu", 0},
        {"", "mnuHelp", "&Help", S::Title, C::None, "", 0},
        {"mnuHelp", "mnuHelpContents", "Contents", S::Command, C::Form, "ClickMenuHelpContents", 0},
        {"mnuHelp", "mnuHelpAbout", "&About", S::Command, C::Form, "ClickMenuHelpAbout", 0},
    };
    rows.insert(rows.end(), rest.begin(), rest.end());
    return rows;
}

}  // namespace

// ---- ztCheckBox ---------------------------------------------------------------

ztCheckBox::ztCheckBox(QWidget* parent) : QWidget(parent), m_box(new QCheckBox(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_box);
    connect(m_box, &QCheckBox::toggled, this, &ztCheckBox::Change);
}

int ztCheckBox::Value() const { return m_box->isChecked() ? 1 : 0; }
void ztCheckBox::setValue(int v) { m_box->setChecked(v > 0); }
QString ztCheckBox::Caption() const { return m_box->text(); }
void ztCheckBox::setCaption(const QString& caption) { m_box->setText(caption); }

// ---- Pages ----------------------------------------------------------------------

void PicFillPage::setPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void PicFillPage::paintEvent(QPaintEvent*) {
    if (m_picture.isNull()) return;
    QPainter painter(this);
    painter.drawPixmap(rect(), m_picture);
}

// ---- Marks ----------------------------------------------------------------------

QString SampleMarks::XMLfromCollection() const {
    QString xml = QStringLiteral("<XOs>");
    for (const QString& mark : marks) xml += QStringLiteral("<XO>") + mark.toHtmlEscaped() + QStringLiteral("</XO>");
    return xml + QStringLiteral("</XOs>");
}

void SampleMarks::RestoreFromXML(const QString& xml) {
    marks.clear();
    const QString open = QStringLiteral("<XO>");
    const QString close = QStringLiteral("</XO>");
    for (qsizetype at = xml.indexOf(open); at >= 0; at = xml.indexOf(open, at)) {
        const qsizetype end = xml.indexOf(close, at);
        if (end < 0) break;
        QString mark = xml.mid(at + open.size(), end - at - open.size());
        mark.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        mark.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        marks << mark;
        at = end + close.size();
    }
}

bool SampleMarks::InsertTextAttachPoint(int Index, double& X, double& Y, bool& Before, QString& Side) {
    const auto found = attachPoints.find(Index);
    if (found == attachPoints.end()) return false;
    X = found->second.x;
    Y = found->second.y;
    Before = found->second.before;
    Side = found->second.side;
    return true;
}

void SampleMarkupControls::InitializeCmbFontSize(QObject* MarkupDialog) {
    QObject* list = MarkupDialog ? MarkupDialog->findChild<QObject*>(QStringLiteral("cmbInsertTextFontSize")) : nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(list)) {
        combo->clear();
        for (int size = 6; size <= 14; ++size) combo->addItem(QString::number(size));
        combo->setCurrentIndex(combo->findText(QStringLiteral("10")));
    }
}

void SampleMarkupControls::RestoreXONoShow() {
    auto* form = qobject_cast<SamplePicFillBase*>(parent());
    if (!form) return;
    for (const QString& mark : form->marks()->marks) form->placeMark(mark, false);
}

// ---- The form -------------------------------------------------------------------

SamplePicFillBase::SamplePicFillBase(QObject* hub, bool withOptionalMembers, QWidget* parent, bool samplePages)
    : QWidget(parent),
      m_hub(hub),
      m_ruled(hub),
      m_printer(new PrintDocument(this)),
      m_marks(new SampleMarks(this)),
      m_markupControls(new SampleMarkupControls(this)) {
    setObjectName(QStringLiteral("frmSamplePF"));
    setWindowTitle(QStringLiteral("Sample Picture-Fill Form"));
    // The title the main window's caption and the print selection show.
    setProperty("Tag", QStringLiteral("Sample Picture-Fill Form"));
    resize(900, 700);
    m_printer->setObjectName(QStringLiteral("vsPrinter"));
    buildMenus();
    if (withOptionalMembers) {
        QWidget* size = zttext::createControl(QString::fromLatin1(zttext::ztTextName), this, QStringLiteral("txtFontSize"));
        // The developer's line the program writes ("Font size: 10"), no figure.
        vbctl::declareBoxKind(size, vbctl::BoxKind::Text);
        at(size, 9000, 400, 2400, 300);
    }
    // The marks, by their codes: the markup dialog chooses one (Markup...);
    // none is chosen on the form itself.
    for (int i = 0; i < 6; ++i) place<QRadioButton>(this, "optXO", i)->setVisible(false);
    for (int code : {7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32})
        place<QRadioButton>(this, "optXO", code)->setVisible(false);
    auto* markup = place<QPushButton>(this, "cmdMarkup");
    markup->setText(QStringLiteral("Markup\u2026"));
    at(markup, 4800, 400, 1800, 330);
    connect(markup, &QPushButton::clicked, this, [this] { cmdMarkup_Click(); });
    // What the last markup did, beside the strike-out functions.
    at(place<QLabel>(this, "lblStatus"), 2700, 850, 9600, 300);
    // The strike-out functions: the load shows the frame with its Delete
    // button where the form has no markup editor.
    auto* frame = place<QGroupBox>(this, "elfXO");
    at(frame, 50, 400, 2450, 800);
    frame->setVisible(false);
    auto* deleteMark = place<QPushButton>(frame, "cmdDelXO");
    at(deleteMark, 120, 330, 2000, 360);
    connect(deleteMark, &QPushButton::clicked, this, [this] { cmdDelXO_Click(); });
    place<QPushButton>(frame, "cmdAddXO");
    placeBox<QLineEdit>(frame, "txtXOLine", vbctl::BoxKind::Text);
    placeBox<QLineEdit>(this, "txtInsertText", vbctl::BoxKind::Text)->setVisible(false);
    auto* insertSize = placeBox<QComboBox>(this, "cmbInsertTextFontSize", vbctl::BoxKind::Choice);
    insertSize->setEditable(true);
    insertSize->setVisible(false);
    placeBox<QLineEdit>(this, "txtGetToPrint", vbctl::BoxKind::Text)->setVisible(false);
    placeBox<RichTextBox>(this, "RichTextBox1", vbctl::BoxKind::Text)->setVisible(false);
    // The pages stand one under the other in Vp, which scrolls through the
    // window (its bar, the mouse wheel, the keys of the bar).
    m_pageScroller = new QScrollArea(this);
    m_pageScroller->setObjectName(QStringLiteral("qt_pageScroller"));
    m_pageScroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pageScroller->setWidgetResizable(false);
    m_pageScroller->setFrameShape(QFrame::NoFrame);
    tabgeo::set(m_pageScroller, Edge::Top, kPagesTop);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("qt_pageContent"));
    m_pageScroller->setWidget(content);
    auto* vp = place<QWidget>(content, "Vp");
    tabgeo::set(vp, Edge::Width, 12000);
    tabgeo::set(vp, Edge::Left, 300);
    tabgeo::set(vp, Edge::Height, 15840);
    if (samplePages) placePages(withOptionalMembers);
    auto* strip = place<TabStrip>(this, "tbsOptions");
    strip->addTab(QStringLiteral("Form"));
    tabgeo::set(strip, Edge::Top, kPagesTop - 360);
    tabgeo::set(strip, Edge::Height, 360);
    // The field messages (a full field, a refused entry) show here: the
    // form stands as a window of its own.
    m_statusBar = new StatusBar(this);
}

void SamplePicFillBase::layoutPages() {
    QWidget* content = m_pageScroller ? m_pageScroller->widget() : nullptr;
    auto* vp = content ? content->findChild<QWidget*>(QStringLiteral("Vp"), Qt::FindDirectChildrenOnly) : nullptr;
    if (!vp || !m_statusBar) return;
    const int statusHeight = m_statusBar->sizeHint().height();
    m_statusBar->setGeometry(0, height() - statusHeight, width(), statusHeight);
    QList<QWidget*> pages;
    for (auto* page : vp->findChildren<PicFillPage*>(QString(), Qt::FindDirectChildrenOnly))
        if (!page->isHidden()) pages << page;
    std::stable_sort(pages.begin(), pages.end(), [](const QWidget* a, const QWidget* b) {
        return a->property("Index").toInt() < b->property("Index").toInt();
    });
    int y = 0;
    for (QWidget* page : pages) {
        page->move(page->x(), y);
        y += page->height() + kPageGap;
    }
    vp->setGeometry(vp->x(), 0, vp->width(), std::max(1, y - kPageGap));
    content->resize(vp->x() + vp->width(), vp->height());
    const int bar = m_pageScroller->verticalScrollBar()->sizeHint().width();
    m_pageScroller->setGeometry(0, m_pageScroller->y(), std::min(width(), content->width() + bar),
                                std::max(0, height() - statusHeight - m_pageScroller->y()));
}

void SamplePicFillBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutPages();
}

void SamplePicFillBase::placePages(bool withOptionalMembers) {
    QWidget* vp = vbctl::findControl(this, QStringLiteral("Vp"));
    QWidget* pages[3];
    for (int i = 0; i < 3; ++i) {
        auto* page = place<PicFillPage>(vp, "El1", i);
        at(page, 0, 0, 12240, 15840);
        watchPage(page);
        pages[i] = page;
    }
    QWidget* p1 = pages[0];
    // Page 1: the parties, the property, the price and the terms.
    at(field(p1, zttext::ztTextName, "txtBuyer", "2.5i", vbctl::BoxKind::Text), 2880, onRule(2430), 4300, 270);
    at(field(p1, zttext::ztTextName, "txtSeller", "i", vbctl::BoxKind::Text), 8280, onRule(2430), 3060, 270);
    // The property takes what its printed line holds; the legal description
    // what its three printed lines hold.
    at(field(p1, zttext::ztTextName, "txtProperty", "i", vbctl::BoxKind::Text), 3180, onRule(3030), 8160, 270);
    QWidget* price = field(p1, zttext::ztTextRightName, "txtPrice", "3i", vbctl::BoxKind::Amount);
    letRequired(price, u"Alignment", 1);
    at(price, 3180, onRule(3630), 3540, 270);
    auto* holder = placeBox<QLineEdit>(p1, "txtDepositHolder", vbctl::BoxKind::Text);
    reportUserEdits(m_hub, this, holder);
    at(holder, 8730, onRule(3630), 2610, 270);
    // Paragraph fields are the multi-line kind, left-aligned; the terms
    // take the clause library's clauses, which look for a paragraph
    // capacity written with a capital "P".
    QWidget* terms = field(p1, zttext::ztTextRightName, "txtTerms", "3P", vbctl::BoxKind::Text);
    letRequired(terms, u"Alignment", 0);
    letRequired(terms, u"PrintLineHeight", letterLinePitch(375));
    letRequired(terms, u"PrintMarginLeft", QStringLiteral("control"));
    letRequired(terms, u"PrintMarginRight", QStringLiteral("control"));
    at(terms, 900, 4440, 10440, 1050);
    // Shown on several lines, printed one line under the other from its top,
    // each on a rule of the picture (which are 375 twips apart).
    QWidget* legal = field(p1, zttext::ztTextRightName, "txtLegalMultiDisplay", "250", vbctl::BoxKind::Text);
    letRequired(legal, u"Alignment", 0);
    letRequired(legal, u"PrintLineHeight", QStringLiteral("375"));
    letRequired(legal, u"PrintMarginLeft", QStringLiteral("control"));
    at(legal, 900, 6240, 10440, 690);
    auto* cashSale = place<QCheckBox>(p1, "chkCashSale");
    reportUserEdits(m_hub, this, cashSale);
    at(cashSale, 660, 7200, 240, 240);
    auto* financing = place<ztCheckBox>(p1, "zchkFinancingNoBox");
    reportUserEdits(m_hub, this, financing);
    at(financing, 3660, 7200, 240, 240);
    auto* hiddenPlain = place<QCheckBox>(p1, "chkHiddenOption");
    at(hiddenPlain, 660, 7800, 240, 240);
    hiddenPlain->setVisible(false);
    // A hidden option is kept off the page as well: printed, its box would
    // stand under the financing caption as though it were that option's.
    auto* hiddenZt = place<ztCheckBox>(p1, "zchkHiddenOption");
    at(hiddenZt, 3660, 7800, 240, 240);
    hiddenZt->setVisible(false);
    letRequired(hiddenZt, u"DontPrint", true);
    auto* officeNoPrint = placeBox<QLineEdit>(p1, "txtOfficeNoPrint", vbctl::BoxKind::Text);
    reportUserEdits(m_hub, this, officeNoPrint);
    at(officeNoPrint, 900, 8400, 3000, 270);
    auto* office = placeBox<QLineEdit>(p1, "txtOfficeUse", vbctl::BoxKind::Text);
    office->setProperty("Tag", QStringLiteral("noprint"));
    reportUserEdits(m_hub, this, office);
    at(office, 4200, 8400, 3000, 270);
    auto* witness = place<QGroupBox>(p1, "fraWitness");
    at(witness, 7500, 8100, 3840, 900);
    auto* witnessName = placeBox<QLineEdit>(witness, "txtWitness", vbctl::BoxKind::Text);
    reportUserEdits(m_hub, this, witnessName);
    at(witnessName, 120, 300, 3600, 270);
    auto* xos = placeBox<QLineEdit>(p1, "txtXOs", vbctl::BoxKind::Text);
    xos->setVisible(false);
    at(place<QLabel>(p1, "lblCorvaneLogoPos"), 10440, 14400, 900, 600);
    if (withOptionalMembers) {
        auto* title = place<QLabel>(p1, "lblFormTitleBlock");
        title->setText(QStringLiteral("Sample Picture-Fill\r\nPurchase Agreement"));
        title->setVisible(false);
    }
    QWidget* insert = zttext::createControl(QString::fromLatin1(zttext::ztTextName), p1, QStringLiteral("ztInsertText"));
    insert->setProperty("Index", 0);
    vbctl::declareBoxKind(insert, vbctl::BoxKind::Text);
    insert->setVisible(false);
    auto* segment = place<LineControl>(p1, "linSegment", 0);
    segment->setVisible(false);
    place<LineControl>(p1, "linPageEndEL")->setPoints(0, 15600, 12240, 15600);

    // Page 2: the closing.
    QWidget* p2 = pages[1];
    at(field(p2, zttext::ztTextName, "txtClosingDate", "3i", vbctl::BoxKind::Date), 4530, onRule(2430), 3270, 270);
    at(field(p2, zttext::ztTextName, "txtClosingAgent", "i", vbctl::BoxKind::Text), 2880, onRule(3030), 8460, 270);
    at(field(p2, zttext::ztTextRightName, "txtInspectionDays", "0.5i", vbctl::BoxKind::Days), 6330, onRule(3630), 690, 270);
    auto* waived = place<QCheckBox>(p2, "chkInspectionWaived");
    reportUserEdits(m_hub, this, waived);
    // Past "days." of the printed line.
    at(waived, 8100, 3390, 240, 240);
    QWidget* provisions = field(p2, zttext::ztTextRightName, "txtProvisions", "3p", vbctl::BoxKind::Text);
    letRequired(provisions, u"Alignment", 0);
    letRequired(provisions, u"PrintLineHeight", letterLinePitch(375));
    at(provisions, 900, 4440, 10440, 1050);
    placeTextToolFields(p2);

    // Page 3: the signature dates.
    QWidget* p3 = pages[2];
    at(field(p3, zttext::ztTextName, "txtBuyerSignDate", "i", vbctl::BoxKind::Date), 7080, onRule(3630), 1890, 270);
    at(field(p3, zttext::ztTextName, "txtSellerSignDate", "i", vbctl::BoxKind::Date), 7080, onRule(4530), 1890, 270);
    at(field(p3, zttext::ztTextName, "txtDate", "i", vbctl::BoxKind::Date), 7080, 5190, 1890, 270);

    for (QWidget* control : vbctl::formControls(this)) routeFieldEvents(control);
    // The dates and the days take what such boxes take, the price and the
    // deposit in figures an amount, however the text comes in.
    for (const char* date : {"txtClosingDate", "txtBuyerSignDate", "txtSellerSignDate", "txtDate", "txtContractDate"})
        m_ruled.add(vbctl::findControl(this, QLatin1String(date)), QStringLiteral("date"));
    m_ruled.add(vbctl::findControl(this, QStringLiteral("txtInspectionDays")), QStringLiteral("days"));
    for (const char* amount : {"txtPrice", "txtDepositDollars"})
        keepToWhatTypingTakes(m_hub, vbctl::findControl(this, QLatin1String(amount)), QStringLiteral("dollars"));
}

void SamplePicFillBase::placeTextToolFields(QWidget* page) {
    // Each box on its own captioned rule of the page, as the page's other
    // boxes are; the buttons that fill them stand at the end of their rows.
    constexpr double buttonLeft = 10560, buttonWidth = 780;
    // The buyers' names, apart and combined, with the names dialog.
    at(field(page, zttext::ztTextName, "txtCOMBuyer1", "i", vbctl::BoxKind::Text), 2580, onRule(5970), 3720, 270);
    at(field(page, zttext::ztTextName, "txtCOMBuyer2", "i", vbctl::BoxKind::Text), 6900, onRule(5970), 3540, 270);
    at(field(page, zttext::ztTextName, "txtCOMBuyerName", "i", vbctl::BoxKind::Text), 3480, onRule(6510), 7860, 270);
    auto* names = place<QPushButton>(page, "cmdNamesBuyers");
    names->setText(QStringLiteral("Names"));
    at(names, buttonLeft, onRule(5970), buttonWidth, 300);
    connect(names, &QPushButton::clicked, this, [this] {
        QObject* one = vbctl::findControl(this, QStringLiteral("txtCOMBuyer1"));
        QObject* two = vbctl::findControl(this, QStringLiteral("txtCOMBuyer2"));
        QObject* full = vbctl::findControl(this, QStringLiteral("txtCOMBuyerName"));
        callOptional(m_hub, u"NameBuilder", {one, two, full, QStringLiteral("Buyers")});
    });
    // A date with the calendar.
    at(field(page, zttext::ztTextName, "txtContractDate", "i", vbctl::BoxKind::Date), 3000, onRule(7050), 3300, 270);
    auto* calendar = place<QPushButton>(page, "cmdCalendar");
    calendar->setText(QStringLiteral("Calendar"));
    at(calendar, buttonLeft, onRule(7050), buttonWidth, 300);
    connect(calendar, &QPushButton::clicked, this, [this, calendar] {
        QObject* date = vbctl::findControl(this, QStringLiteral("txtContractDate"));
        callOptional(m_hub, u"DatePicker", {date, static_cast<QObject*>(calendar)});
    });
    // The county and the legal description with its builder, whose entries
    // the hidden box keeps; the description's lines stand on the three
    // rules under its caption.
    at(field(page, zttext::ztTextName, "txtCOMCounty", "i", vbctl::BoxKind::Text), 7560, onRule(7050), 2880, 270);
    QWidget* legal = field(page, zttext::ztTextRightName, "txtCOMLegal", "3p", vbctl::BoxKind::Text);
    letRequired(legal, u"Alignment", 0);
    letRequired(legal, u"PrintLineHeight", letterLinePitch(375));
    at(legal, 900, 7650, 10440, 1050);
    auto* builder = place<QPushButton>(page, "cmdLegal");
    builder->setText(QStringLiteral("Legal"));
    // Beside the caption, above the description's lines.
    at(builder, 3600, 7320, buttonWidth, 300);
    connect(builder, &QPushButton::clicked, this, [this, legal] {
        const QString county = vbctl::valueText(vbctl::findControl(this, QStringLiteral("txtCOMCounty")));
        callOptional(m_hub, u"Lotwright", {static_cast<QObject*>(legal), county});
    });
    placeBox<QLineEdit>(page, "txtLotwright", vbctl::BoxKind::Text)->setVisible(false);
    // A deposit in figures and in words.
    QWidget* dollars = field(page, zttext::ztTextRightName, "txtDepositDollars", "1.5i", vbctl::BoxKind::Amount);
    letRequired(dollars, u"Alignment", 1);
    at(dollars, 2460, onRule(9180), 2160, 270);
    at(field(page, zttext::ztTextName, "txtDepositWords", "i", vbctl::BoxKind::Text), 5820, onRule(9180), 5520, 270);
    // Special stipulations, a paragraph field that takes clauses, on the
    // fourteen rules under its caption.
    QWidget* stipulations = field(page, zttext::ztTextRightName, "txtStipulations", "14P", vbctl::BoxKind::Text);
    letRequired(stipulations, u"Alignment", 0);
    letRequired(stipulations, u"PrintLineHeight", letterLinePitch(375));
    at(stipulations, 900, 9780, 10440, 5250);
}

void SamplePicFillBase::cmdMarkup_Click() {
    try {
        QObject* dialog = objectOf(callRequired(m_hub, u"MarkupDialog"));
        setRequired(dialog, u"MyForm", static_cast<QObject*>(this));
        callRequired(dialog, u"Show", {1});
    } catch (const VbError& e) {
        vbctl::setCaption(vbctl::findControl(this, QStringLiteral("lblStatus")), e.description());
    }
}

QString SamplePicFillBase::status() const {
    return qobject_cast<QLabel*>(vbctl::findControl(this, QStringLiteral("lblStatus")))->text();
}

void SamplePicFillBase::watchPage(QWidget* page) { page->installEventFilter(this); }

void SamplePicFillBase::takePagePictures() {
    const QString folder = getOptional(m_hub, u"ProgDir").value.toString();
    if (folder.isEmpty()) return;
    for (QWidget* page : tabgeo::controlArray(this, QStringLiteral("El1"))) {
        const QString picture = files::findCaseInsensitive(
            folder, objectName() + page->property("Index").toString() + QStringLiteral(".svg"));
        if (!files::isFile(picture)) continue;
        page->setProperty("Picture", QPixmap(picture));
        // Printed from the file itself, as vectors.
        page->setProperty("PictureBytes", files::readAll(picture));
    }
}

void SamplePicFillBase::Form_Activate() { callByName(m_hub, u"MyFormActivate", {this}); }

void SamplePicFillBase::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutPages();
    // The form starts in its first field, not on the Markup button above
    // the pages, where a stray Space would open the markup dialog.
    if (!m_startedInFirstField) {
        m_startedInFirstField = true;
        focusFirstField();
    }
    Form_Activate();
}

void SamplePicFillBase::focusFirstField() {
    QWidget* vp = vbctl::findControl(this, QStringLiteral("Vp"));
    if (!vp) return;
    // The first as the pages read: the highest on the pages, then the leftmost.
    QWidget* first = nullptr;
    QPoint firstAt;
    for (QWidget* control : vbctl::formControls(this)) {
        // Fields only: not the pages' holder nor the pages themselves.
        if (control == vp || qobject_cast<PicFillPage*>(control) || !vp->isAncestorOf(control) ||
            !control->isVisibleTo(this) || !control->isEnabled())
            continue;
        QWidget* box = control->findChild<QWidget*>(QStringLiteral("txtTextBox"), Qt::FindDirectChildrenOnly);
        QWidget* target = box ? box : control;
        if (!(target->focusPolicy() & Qt::TabFocus)) continue;
        const QPoint at = control->mapTo(vp, QPoint(0, 0));
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = target;
            firstAt = at;
        }
    }
    if (first) first->setFocus(Qt::OtherFocusReason);
}

bool SamplePicFillBase::eventFilter(QObject* watched, QEvent* event) {
    auto* page = qobject_cast<QWidget*>(watched);
    if (!page) return QWidget::eventFilter(watched, event);
    // An inserted text takes its own clicks.
    if (QWidget* insert = insertTextOf(page)) {
        if (event->type() == QEvent::ContextMenu) {
            auto* edit = qobject_cast<QLineEdit*>(page);
            showMarkMenu(insert, static_cast<QContextMenuEvent*>(event)->globalPos(),
                         edit ? edit->createStandardContextMenu() : nullptr);
            return true;
        }
        if (m_deleteArmed && event->type() == QEvent::MouseButtonPress) {
            m_deleteArmed = false;
            setPageCursors(false);
            deleteMarkLater(insert);
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }
    const bool markupWaits = m_markupControls->mouseDownOption() == 9999;
    if (event->type() == QEvent::ContextMenu && !markupWaits) {
        const QPoint pixels = static_cast<QContextMenuEvent*>(event)->pos();
        QWidget* mark = markAt(page, QPointF(screen::xTwips(pixels.x()), screen::yTwips(pixels.y())));
        if (!mark) return QWidget::eventFilter(watched, event);
        showMarkMenu(mark, static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease)
        return QWidget::eventFilter(watched, event);
    const QPoint pixels = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QPointF twips(screen::xTwips(pixels.x()), screen::yTwips(pixels.y()));
    if (m_deleteArmed && !markupWaits) {
        if (event->type() != QEvent::MouseButtonPress) return true;
        m_deleteArmed = false;
        setPageCursors(false);
        if (QWidget* mark = markAt(page, twips))
            deleteMarkLater(mark);
        else
            vbctl::setCaption(vbctl::findControl(this, QStringLiteral("lblStatus")),
                              QStringLiteral("No mark there: nothing deleted."));
        return true;
    }
    if (!markupWaits) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_markPage = page;
        m_markStart = twips;
    } else if (m_markPage == page) {
        m_markPage = nullptr;
        makeMark(page, m_markStart, twips);
    }
    return true;
}

int SamplePicFillBase::chosenMarkupCode() const {
    for (QWidget* option : tabgeo::controlArray(this, QStringLiteral("optXO")))
        if (vbctl::valueText(option) == QLatin1String("True")) return option->property("Index").toInt();
    return 0;
}

bool SamplePicFillBase::placeMark(const QString& mark, bool visible) {
    const qsizetype bar = mark.indexOf(u'|');
    const QStringList f = mark.left(bar < 0 ? mark.size() : bar).split(u' ', Qt::SkipEmptyParts);
    const bool segment = f.size() == 8 && f[0] == QLatin1String("seg");
    const bool text = (f.size() == 8 || f.size() == 10 || f.size() == 12) && f[0] == QLatin1String("text") && bar >= 0;
    if (!segment && !text) return false;
    const QList<QWidget*> pages = tabgeo::controlArray(this, QStringLiteral("El1"));
    const int pageIndex = f[1].toInt();
    QWidget* page = pageIndex >= 0 && pageIndex < pages.size() ? pages[pageIndex]
                                                               : findChild<QWidget*>(QStringLiteral("El1"));
    if (!page) return false;
    const int index = f[2].toInt();
    const QString name = segment ? QStringLiteral("linSegment") : QStringLiteral("ztInsertText");
    for (QWidget* w : page->findChildren<QWidget*>(name))
        if (w->property("Index").toInt() == index) return true;
    if (segment) {
        auto* line = place<LineControl>(page, "linSegment", index);
        line->setPoints(f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[6].toDouble());
        line->setProperty("Tag", f[7]);
        line->setVisible(visible);
        return true;
    }
    const QString words = mark.mid(bar + 1);
    QWidget* insert = zttext::createControl(QString::fromLatin1(zttext::ztTextName), page, QStringLiteral("ztInsertText"));
    insert->setProperty("Index", index);
    // The words of a mark are free text.
    vbctl::declareBoxKind(insert, vbctl::BoxKind::Text);
    letRequired(insert, u"Text", words);
    letRequired(insert, u"InsertText", words);
    letRequired(insert, u"Orientation", f[7]);
    at(insert, f[3].toDouble(), f[4].toDouble(), f[5].toDouble(), f[6].toDouble());
    // Attached to a point: before it and by its height unless the mark
    // says otherwise.
    if (f.size() >= 10)
        marks()->attachPoints[index] = {f[8].toDouble(), f[9].toDouble(),
                                        f.size() == 12 ? f[10] == QLatin1String("1") : true,
                                        f.size() == 12 ? f[11] : QStringLiteral("y")};
    // Shown as it prints: in the print font, turned when it prints turned,
    // and ending at the point it prints from when that is its right edge.
    const QFont face = printFontOnScreen(insert);
    insert->setFont(face);
    if (f[7] == QLatin1String("v")) {
        if (auto* box = insert->findChild<QWidget*>(QStringLiteral("txtTextBox"), Qt::FindDirectChildrenOnly))
            box->hide();
        new UprightInsertText(insert, face);
    } else if (f.size() >= 10 && std::abs(f[8].toDouble() - f[3].toDouble() - f[5].toDouble()) < 1) {
        letRequired(insert, u"Alignment", 1);
    }
    insert->setVisible(visible);
    // Its clicks and menu (on the box inside it as well), and its words.
    insert->installEventFilter(this);
    for (QWidget* inner : insert->findChildren<QWidget*>()) inner->installEventFilter(this);
    if (auto* box = qobject_cast<ZtTextControlBase*>(insert))
        connect(box, &ZtTextControlBase::Change, this, [this, box] { insertTextEdited(box); });
    return true;
}

QFont SamplePicFillBase::printFontOnScreen(QObject* control) {
    QFont face(UserFontName());
    face.setBold(UserFontBold(control));
    face.setItalic(UserFontItalic(control));
    // Points are twentieths of the page's twips.
    const double points = double(UserFontSize(control).value<Currency>().raw()) / Currency::Scale;
    face.setPixelSize(std::max(1, int(std::lround(points * 20 / screen::twipsPerPixelY()))));
    return face;
}

QSizeF SamplePicFillBase::printedTextSize(const QString& text) {
    auto* measure = static_cast<PrintDocument*>(m_printer);
    QObject* insert = nullptr;
    measure->setFontName(UserFontName());
    measure->setFontBold(UserFontBold(insert));
    measure->setFontItalic(UserFontItalic(insert));
    measure->setFontSize(double(UserFontSize(insert).value<Currency>().raw()) / Currency::Scale);
    return {measure->TextWidth(text + QStringLiteral(" ")), measure->TextHeight(QStringLiteral("Hj"))};
}

QWidget* SamplePicFillBase::insertTextOf(QWidget* w) const {
    for (; w && w != this; w = w->parentWidget())
        if (w->objectName() == QLatin1String("ztInsertText"))
            return w->property("Index").toInt() > 0 ? w : nullptr;
    return nullptr;
}

QWidget* SamplePicFillBase::markAt(QWidget* page, QPointF twips) const {
    // Within this many twips of a segment counts as on it: a drawn line is
    // thin to point at.
    constexpr double reach = 90;
    for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isHidden() || w->property("Index").toInt() <= 0) continue;
        if (w->objectName() == QLatin1String("ztInsertText")) {
            const QRectF box(tabgeo::left(w), tabgeo::top(w), tabgeo::width(w), tabgeo::height(w));
            if (box.contains(twips)) return w;
        } else if (auto* line = qobject_cast<LineControl*>(w); line && w->objectName() == QLatin1String("linSegment")) {
            const QPointF a(line->X1(), line->Y1()), b(line->X2(), line->Y2());
            const QPointF d = b - a;
            const double length2 = QPointF::dotProduct(d, d);
            const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(twips - a, d) / length2, 0.0, 1.0) : 0.0;
            const QPointF nearest = a + t * d;
            if (std::hypot(twips.x() - nearest.x(), twips.y() - nearest.y()) <= reach) return w;
        }
    }
    return nullptr;
}

qsizetype SamplePicFillBase::markIndexOf(const QWidget* control) const {
    const QWidget* page = control ? control->parentWidget() : nullptr;
    if (!page) return -1;
    const QString kind = control->objectName() == QLatin1String("linSegment") ? QStringLiteral("seg")
                                                                               : QStringLiteral("text");
    const QString head = QStringLiteral("%1 %2 %3 ")
                             .arg(kind)
                             .arg(std::max(0, page->property("Index").toInt()))
                             .arg(control->property("Index").toInt());
    for (qsizetype i = 0; i < marks()->marks.size(); ++i)
        if (marks()->marks.at(i).startsWith(head)) return i;
    return -1;
}

void SamplePicFillBase::deleteMark(QWidget* control) {
    const qsizetype at_ = markIndexOf(control);
    if (at_ >= 0) marks()->marks.removeAt(at_);
    if (control->objectName() == QLatin1String("ztInsertText"))
        marks()->attachPoints.erase(control->property("Index").toInt());
    // The control goes last: the program sees the mark go with it.
    delete control;
    vbctl::setCaption(vbctl::findControl(this, QStringLiteral("lblStatus")), QStringLiteral("Mark deleted."));
}

void SamplePicFillBase::deleteMarkLater(QWidget* control) {
    QPointer<QWidget> target(control);
    QMetaObject::invokeMethod(
        this,
        [this, target] {
            if (target) deleteMark(target);
        },
        Qt::QueuedConnection);
}

void SamplePicFillBase::showMarkMenu(QWidget* mark, QPoint globalPos, QMenu* menu) {
    if (menu)
        menu->addSeparator();
    else
        menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("qt_markMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> target(mark);
    menu->addAction(QStringLiteral("Delete Mark"), this, [this, target] {
        if (target) deleteMarkLater(target);
    });
    menu->popup(globalPos);
}

void SamplePicFillBase::insertTextEdited(QWidget* insert) {
    const qsizetype at_ = markIndexOf(insert);
    if (at_ < 0) return;
    const QString words = vbctl::text(insert);
    QString& mark = marks()->marks[at_];
    const qsizetype bar = mark.indexOf(u'|');
    if (bar < 0 || mark.mid(bar + 1) == words) return;
    if (words.trimmed().isEmpty()) {
        deleteMarkLater(insert);
        return;
    }
    mark = mark.left(bar + 1) + words;
    letRequired(insert, u"InsertText", words);
    callOptional(m_hub, u"MyChangeEvent", {static_cast<QObject*>(this)});
}

void SamplePicFillBase::setPageCursors(bool cross) {
    for (QWidget* p : findChildren<PicFillPage*>()) {
        if (cross)
            p->setCursor(Qt::CrossCursor);
        else
            p->unsetCursor();
    }
}

void SamplePicFillBase::cmdDelXO_Click() {
    m_deleteArmed = true;
    setPageCursors(true);
    vbctl::setCaption(vbctl::findControl(this, QStringLiteral("lblStatus")),
                      QStringLiteral("Click the mark to delete."));
}

void SamplePicFillBase::makeMark(QWidget* page, QPointF from, QPointF to) {
    const int code = chosenMarkupCode();
    // One mark a click: the pages take the normal pointer again.
    m_markupControls->setMouseDownOption(0);
    setPageCursors(false);
    const QString text = vbctl::text(vbctl::findControl(this, QStringLiteral("txtInsertText")));
    const int pageIndex = std::max(0, page->property("Index").toInt());
    // A control array's indexes are the form's, not a page's: the host
    // stores each element under its index, and the attach points of
    // inserted texts are asked by index alone.
    const auto nextIndex = [this](const char* name) {
        int next = 1;
        for (QWidget* w : findChildren<QWidget*>(QString::fromLatin1(name)))
            next = std::max(next, w->property("Index").toInt() + 1);
        return next;
    };
    const auto number = [](double v) { return QString::number(std::lround(v)); };
    // Each mark is stored, then made from what was stored.
    const auto keep = [this](const QString& mark) {
        marks()->marks << mark;
        placeMark(mark, true);
    };
    // A text's box as it prints: its width the printed text's and a blank,
    // its height a printed line (upright text turned on its side).
    const QSizeF printed = printedTextSize(text);
    const auto insertText = [&](QPointF at_, const char* orientation, const QString& attached) {
        const bool vertical = *orientation == 'v';
        const double across = printed.height(), along = printed.width() + kInsertBoxPad;
        keep(QStringLiteral("text %1 %2 %3 %4 %5 %6 %7%8|%9")
                 .arg(pageIndex)
                 .arg(nextIndex("ztInsertText"))
                 .arg(number(at_.x()), number(at_.y()), number(vertical ? across : along),
                      number(vertical ? along : across), QString::fromLatin1(orientation), attached, text));
    };
    const auto status = [this](const QString& note) {
        vbctl::setCaption(vbctl::findControl(this, QStringLiteral("lblStatus")), note);
    };
    if (code == 9 || code == 10) {
        insertText(from, code == 9 ? "v" : "h", QString());
        status(QStringLiteral("Text inserted."));
        return;
    }
    const bool strikeOut = code == 12 || code == 18 || (code >= 24 && code <= 27);
    if (code == 3 || code == 11 || strikeOut) {
        // The segment lies on the printed line nearest to where it was drawn.
        callRequired(m_hub, u"GetXOLines", {objectName()});
        const auto pageNumber = static_cast<qint16>(pageIndex + 1);
        const auto snap = [this, pageNumber](double y) {
            return callRequired(m_hub, u"GetClosestLine", {int(std::lround(y)), pageNumber}).toDouble();
        };
        // A strike-out is drawn across the words, so it belongs to the line
        // whose top is above the drag, and goes through the middle of its
        // letters: a line's position is the top of its capitals, which
        // stand about half the font's size high.
        Currency fontSize;
        const double line = strikeOut ? callRequired(m_hub, u"GetClosestLine",
                                                     {int(std::lround(from.y())), pageNumber, byRef(fontSize), true})
                                            .toDouble()
                                      : 0;
        if (code == 11) {
            to.setX(from.x());
            from.setY(snap(from.y()));
            to.setY(snap(to.y()));
        } else if (strikeOut) {
            from.setY(line + std::lround(double(fontSize.raw()) * 10 / Currency::Scale));
            to.setY(from.y());
        } else {
            from.setY(snap(from.y()));
            to.setY(from.y());
        }
        keep(QStringLiteral("seg %1 %2 %3 %4 %5 %6 %7")
                 .arg(pageIndex)
                 .arg(nextIndex("linSegment"))
                 .arg(number(from.x()), number(from.y()), number(to.x()), number(to.y()),
                      strikeOut ? QStringLiteral("1") : QStringLiteral("0")));
        // A strike-out's text stands in the margin the user chose, with a
        // line from it to the strike-out: along the gap above the struck
        // line, then down to the strike's nearer end.
        if (strikeOut && !text.isEmpty()) {
            const MarginBox box = marginBox(code, page, printed, std::min(from.x(), to.x()),
                                            std::max(from.x(), to.x()), from.y(), line - kLeaderRise);
            for (const QLineF& leader : box.leaders)
                keep(QStringLiteral("seg %1 %2 %3 %4 %5 %6 1")
                         .arg(pageIndex)
                         .arg(nextIndex("linSegment"))
                         .arg(number(leader.x1()), number(leader.y1()), number(leader.x2()), number(leader.y2())));
            // Upright, it prints from its foot, attached to nothing.
            if (box.upright) {
                insertText(box.topLeft, "v", QString());
                status(QStringLiteral("Segment drawn."));
                return;
            }
            // Printed from the point it is attached to: its left edge, or
            // its right edge in a margin on the right, and its top.
            insertText(box.topLeft, "h",
                       QStringLiteral(" %1 %2 0 y")
                           .arg(number(box.rightAligned ? box.topLeft.x() + printed.width() + kInsertBoxPad
                                                        : box.topLeft.x()),
                                number(box.topLeft.y())));
        }
        status(QStringLiteral("Segment drawn."));
        return;
    }
    status(QStringLiteral("Markup option %1 is not made by this sample form.").arg(code));
}

void SamplePicFillBase::txtDepositDollars_GotFocus() {
    callOptional(m_hub, u"MyGotFocus",
                 {static_cast<QObject*>(vbctl::findControl(this, QStringLiteral("txtDepositDollars"))),
                  QStringLiteral("dollars")});
}

void SamplePicFillBase::txtDepositDollars_Validate(bool& Cancel) {
    QObject* dollars = vbctl::findControl(this, QStringLiteral("txtDepositDollars"));
    QObject* words = vbctl::findControl(this, QStringLiteral("txtDepositWords"));
    QObject* active = vbctl::activeControl(this);
    // The router runs this after Qt moved the focus on: the field itself is
    // the one being left.
    if (QWidget* left = vbctl::FieldRouter::instance().eventControl(this)) active = left;
    Cancel = callRequired(m_hub, u"WordsFromNumbersCancel", {active, dollars, words}).toBool();
}

bool SamplePicFillBase::isAmount(const QObject* control) {
    return control && control->objectName() == QLatin1String("txtPrice");
}

void SamplePicFillBase::txtPrice_GotFocus() {
    callOptional(m_hub, u"MyGotFocus",
                 {static_cast<QObject*>(vbctl::findControl(this, QStringLiteral("txtPrice"))), QStringLiteral("dollars")});
}

void SamplePicFillBase::txtPrice_Validate(bool& Cancel) {
    // Shown as money when left ("350000" as "350,000.00"), as every amount
    // field is; the hub keeps the focus there for an amount beyond its limit.
    callRequired(m_hub, u"MyValidate",
                 {static_cast<QObject*>(vbctl::findControl(this, QStringLiteral("txtPrice"))), byRef(Cancel),
                  QStringLiteral("dollars")});
}

void SamplePicFillBase::routeFieldEvents(QWidget* control) {
    auto* box = qobject_cast<ZtTextControlBase*>(control);
    if (!box) return;
    // The font-size box shows what the program's fitting reached (while a
    // field is typed into, left or printed); it holds nothing the user
    // entered, so what the program writes there is no change of the
    // transaction.
    if (box->objectName() == QLatin1String("txtFontSize")) return;
    // The control raises its own key and change events; they reach the
    // form's handlers by name like the router's, and so FieldEvent.
    connect(box, &ZtTextControlBase::KeyPress, this, [this, box](qint16& keyAscii) {
        vbctl::callFieldHandler(this, box->objectName() + QStringLiteral("_KeyPress"), vbctl::indexText(box),
                                {byRef(keyAscii)});
    });
    connect(box, &ZtTextControlBase::Change, this, [this, box] {
        vbctl::callFieldHandler(this, box->objectName() + QStringLiteral("_Change"), vbctl::indexText(box), {});
    });
}

void SamplePicFillBase::buildMenus() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("qt_menubar"));
    // The bar across the top of the window; the controls stand below it.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    m_menus = new MenuModel(bar, this);
    std::map<QString, MenuEntry*> parents;
    const std::vector<PfMenuRow> rows = pfMenuRows();
    for (const PfMenuRow& r : rows) {
        const QString name = QString::fromLatin1(r.name);
        const QString caption = QString::fromUtf8(r.caption);
        MenuEntry* parent = *r.parent ? parents.at(QString::fromLatin1(r.parent)) : nullptr;
        MenuEntry* e = nullptr;
        switch (r.shape) {
        case PfShape::Title:
        case PfShape::SubMenu: e = m_menus->addMenu(parent, name, caption, r.visible); break;
        case PfShape::Command: e = m_menus->addCommand(parent, name, caption, r.visible); break;
        case PfShape::Array: e = m_menus->addArray(parent, name, caption, r.visible); break;
        }
        parents[name] = e;
    }
    connect(m_menus, &MenuModel::Click, this, [this, rows](MenuEntry* entry) {
        for (const PfMenuRow& r : rows) {
            if (entry->Name().compare(QLatin1String(r.name), Qt::CaseInsensitive) != 0) continue;
            QObject* self = this;
            switch (r.call) {
            case PfCall::None: break;
            case PfCall::Form: callOptional(m_hub, QString::fromLatin1(r.member), {self}); break;
            case PfCall::IndexForm: callOptional(m_hub, QString::fromLatin1(r.member), {entry->Index(), self}); break;
            case PfCall::FormSet:
                callOptional(m_hub, QString::fromLatin1(r.member), {r.formSet, entry->Index()});
                break;
            case PfCall::False: callOptional(m_hub, QString::fromLatin1(r.member), {false}); break;
            }
            return;
        }
    });
}

MenuEntry* SamplePicFillBase::printMenu() const { return m_menus->entry(QStringLiteral("mnuFilePrint")); }

void SamplePicFillBase::Preprocess(bool PrintTime) {
    bool printTime = PrintTime;
    callByName(m_hub, u"MyFormLoadPicFill", {this, byRef(printTime)});
    // The marks come back from the box the hub filled from the transaction.
    m_marks->RestoreFromXML(vbctl::valueText(vbctl::findControl(this, QStringLiteral("txtXOs"))));
    // A price an older transaction stored as typed shows and prints as
    // money; writing it is no edit of the user's, also when a print loads
    // the form in use. (A store it brings keeps the marks just read.)
    const bool activated = m_formActivated;
    m_formActivated = false;
    QList<QWidget*> amounts;
    for (QWidget* control : vbctl::formControls(this))
        if (isAmount(control)) amounts << control;
    showStoredAmountsAsMoney(m_hub, this, amounts, PrintTime);
    m_formActivated = activated;
    if (PrintTime) return;
    m_marks->attachPoints.clear();
    // On screen the transaction's own marks show, and no other file's.
    for (QWidget* page : tabgeo::controlArray(this, QStringLiteral("El1")))
        for (QWidget* w : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if ((w->objectName() == QLatin1String("ztInsertText") || w->objectName() == QLatin1String("linSegment")) &&
                w->property("Index").toInt() > 0)
                delete w;
    for (const QString& mark : m_marks->marks) placeMark(mark, true);
    // The load put the first page at the top again.
    layoutPages();
    m_pageScroller->verticalScrollBar()->setValue(0);
}

QString SamplePicFillBase::UserFontName() { return callRequired(m_hub, u"UserFontName").toString(); }
bool SamplePicFillBase::UserFontBold(QObject* MyControl) {
    return callRequired(m_hub, u"UserFontBold", {MyControl}).toBool();
}
bool SamplePicFillBase::UserFontItalic(QObject* MyControl) {
    return callRequired(m_hub, u"UserFontItalic", {MyControl}).toBool();
}
QVariant SamplePicFillBase::UserFontSize(QObject*) { return QVariant::fromValue(Currency::parse(u"10")); }

QObject* SamplePicFillBase::RichTextBox1() const {
    return findChild<QObject*>(QStringLiteral("RichTextBox1"));
}

QWidget* SamplePicFillBase::PrinterForm() {
    // The program's preview window, told which form it renders.
    const CallResult r = callOptional(m_hub, u"PicFillPrinter");
    auto* window = qobject_cast<QWidget*>(objectOf(r.value));
    if (window) setRequired(window, u"MyInputForm", this);
    return window;
}

bool SamplePicFillBase::FieldEvent(const QString& Handler, const QVariant& Index, QVariantList& Args) {
    if (m_ruled.answer(Handler, Index, Args)) return true;
    const qsizetype cut = Handler.lastIndexOf(QLatin1Char('_'));
    if (cut < 0) return false;
    const QString event = Handler.mid(cut + 1);
    QWidget* control = nullptr;
    try {
        control = vbctl::findControl(this, Handler.left(cut), Index.isValid() ? Index.toString() : QString());
    } catch (const VbError&) {
        return false;
    }
    if (event.compare(QLatin1String("KeyPress"), Qt::CaseInsensitive) == 0 && !Args.isEmpty()) {
        qint16 keyAscii = static_cast<qint16>(Args[0].toInt());
        // A check box's keys are the host's check-box keys (Enter moves on,
        // Space ticks it); the text field's rules ask for a text it has not.
        if (vbctl::controlTypeName(control) == QLatin1String("CheckBox")) {
            callByName(m_hub, u"MyChkKeypress", {byRef(keyAscii), static_cast<QObject*>(control)});
            Args[0] = int(keyAscii);
            return true;
        }
        // The deposit in figures and the price are amounts: figures and a
        // point, no minus sign (their kind refuses it with the word).
        const bool deposit = control->objectName() == QLatin1String("txtDepositDollars");
        if (deposit || isAmount(control)) {
            amountKeyPress(m_hub, control, keyAscii);
        } else {
            QString category = QStringLiteral("Text");
            bool multi = getOptional(control, u"MultiLine").value.toBool();
            callByName(m_hub, u"MyKeypress", {control, byRef(keyAscii), byRef(category), byRef(multi)});
        }
        Args[0] = int(keyAscii);
        return true;
    }
    if (event.compare(QLatin1String("Change"), Qt::CaseInsensitive) == 0) {
        callByName(m_hub, u"MyChangeEvent", {this});
        return true;
    }
    return false;
}

frmSamplePF::frmSamplePF(QObject* hub, QWidget* parent) : SamplePicFillBase(hub, true, parent) {
    takePagePictures();
}

void frmSamplePF::txtDatePrinter(QObject*& MyControl, QObject*& MyPrt, bool, bool& Handled) {
    const QString text = vbctl::text(qobject_cast<QWidget*>(MyControl));
    const QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    const QString written = date.isValid() ? QLocale::c().toString(date, QStringLiteral("MMMM d, yyyy")) : text;
    letRequired(MyPrt, u"FontItalic", true);
    letRequired(MyPrt, u"Text", written);
    letRequired(MyPrt, u"FontItalic", false);
    Handled = true;
}

void frmSamplePF::fillForPrinting() {
    const auto put = [this](const char* name, const QString& value) {
        vbctl::setValueText(vbctl::findControl(this, QString::fromLatin1(name)), value);
    };
    put("txtBuyer", QStringLiteral("Avery Quinn"));
    put("txtSeller", QStringLiteral("Morgan Lee Whitfield-Harrington"));
    put("txtProperty", QStringLiteral("12 Harbor Lane, Lot 4, Bayview"));
    put("txtPrice", QStringLiteral("$ 245,000.00"));
    put("txtDepositHolder", QStringLiteral("Coastal Title Co."));
    put("txtTerms", QStringLiteral("Buyer pays ten percent at signing and the balance at closing. Seller leaves the "
                                   "kitchen appliances and the garden shed."));
    put("txtLegalMultiDisplay", QStringLiteral("Lot 4, Block B\r\nBayview Estates"));
    put("chkCashSale", QStringLiteral("1"));
    put("zchkFinancingNoBox", QStringLiteral("1"));
    put("txtOfficeNoPrint", QStringLiteral("office only"));
    put("txtOfficeUse", QStringLiteral("office only"));
    put("txtWitness", QStringLiteral("Dana Cole"));
    put("txtClosingDate", QStringLiteral("01/15/2027"));
    put("txtClosingAgent", QStringLiteral("Coastal Title Co."));
    put("txtInspectionDays", QStringLiteral("15"));
    put("txtProvisions", QStringLiteral("Inspection within fifteen days of acceptance."));
    put("txtBuyerSignDate", QStringLiteral("01/10/2027"));
    put("txtSellerSignDate", QStringLiteral("01/11/2027"));
    put("txtDate", QStringLiteral("01/12/2027"));

    // Inserted texts (the second attached by its height to the end of the
    // witness line the user struck out, standing above it and ending at the
    // point) and strike-outs: a plain mark (Tag 0) through the office
    // heading and one the user drew (Tag 1) along the witness line.
    marks()->marks = {
        QStringLiteral("text 0 1 900 9300 1500 270 h|AQ ML"),
        QStringLiteral("text 0 2 9540 9630 1800 270 h 11340 9900|See addendum"),
        QStringLiteral("text 0 3 11460 9600 270 1200 v|VOID"),
        QStringLiteral("seg 0 1 900 8060 3060 8060 0"),
        QStringLiteral("seg 0 2 7500 9900 11340 9900 1"),
    };
    callRequired(pfControls(), u"RestoreXONoShow");
}

void frmSamplePF::limitPagesTo(int count) {
    const QList<QWidget*> pages = tabgeo::controlArray(this, QStringLiteral("El1"));
    for (int i = count; i < pages.size(); ++i) pages.at(i)->setObjectName(QStringLiteral("El1Unused"));
}

// ---- Print window, note and one-page forms ---------------------------------------

frmSampleNotePF::frmSampleNotePF(QObject* hub, QWidget* parent)
    : SamplePicFillBase(hub, true, parent, false) {
    setObjectName(QStringLiteral("frmSampleNotePF"));
    setWindowTitle(QStringLiteral("Sample Note"));
    setProperty("Tag", windowTitle());
    // One page over its own picture, holding what the printed note holds:
    // the parties and the property (shared with the other forms), the note
    // and each side's initials; and a box for the office that never prints.
    auto* page = place<PicFillPage>(vbctl::findControl(this, QStringLiteral("Vp")), "El1", 0);
    at(page, 0, 0, 12240, 15840);
    watchPage(page);
    at(field(page, zttext::ztTextName, "txtCOMBuyer", "2.5i", vbctl::BoxKind::Text), 2880, onRule(2430), 4300, 270);
    at(field(page, zttext::ztTextName, "txtCOMSeller", "2.5i", vbctl::BoxKind::Text), 2880, onRule(3030), 4300, 270);
    // In line with the two boxes above it, on its underline; it ends where
    // it did.
    at(field(page, zttext::ztTextName, "txtCOMProperty", "i", vbctl::BoxKind::Text), 2880, onRule(3630), 8460, 270);
    QWidget* note = field(page, zttext::ztTextRightName, "txtNote", "3p", vbctl::BoxKind::Text);
    letRequired(note, u"Alignment", 0);
    letRequired(note, u"PrintLineHeight", letterLinePitch(375));
    at(note, 900, 4890, 10440, 1050);
    at(field(page, zttext::ztTextName, "txtBuyerInitials", "i", vbctl::BoxKind::Text), 3180, onRule(6930), 1440, 270);
    at(field(page, zttext::ztTextName, "txtSellerInitials", "i", vbctl::BoxKind::Text), 8280, onRule(6930), 1440, 270);
    auto* office = placeBox<QLineEdit>(page, "txtOfficeUse", vbctl::BoxKind::Text);
    office->setProperty("Tag", QStringLiteral("noprint"));
    reportUserEdits(hub, this, office);
    at(office, 4200, 14400, 3000, 270);
    // Where the form keeps its marks, as every picture-fill form does.
    placeBox<QLineEdit>(page, "txtXOs", vbctl::BoxKind::Text)->setVisible(false);
    for (QWidget* control : vbctl::formControls(this)) routeFieldEvents(control);
    takePagePictures();
    letRequired(vbctl::findControl(this, QStringLiteral("txtGetToPrint")), u"Text",
                QStringLiteral("^ml^1440^^mr^1440^^GoToY^1440^^GoToX^1440^^FooterManual^Sample Note^"
                               "The parties add the note below to their agreement.\r\n"
                               "Buyer: ^tf^frmSampleNotePF..txtCOMBuyer^\r\n"
                               "Seller: ^tf^frmSampleNotePF..txtCOMSeller^\r\n"
                               "Property: ^tf^frmSampleNotePF..txtCOMProperty^\r\n"
                               "Note: ^tf^frmSampleNotePF..txtNote^\r\n"
                               "Buyer's initials: ^tf^frmSampleNotePF..txtBuyerInitials^   "
                               "Seller's initials: ^tf^frmSampleNotePF..txtSellerInitials^\r\n"
                               "Received by the office: ____________________\r\n"));
}

frmSampleDisclosurePF::frmSampleDisclosurePF(QObject* hub, QWidget* parent)
    : SamplePicFillBase(hub, true, parent, false) {
    setObjectName(QStringLiteral("frmSampleDisclosurePF"));
    setWindowTitle(QStringLiteral("Sample Seller's Disclosure"));
    setProperty("Tag", windowTitle());
    auto* page = place<PicFillPage>(vbctl::findControl(this, QStringLiteral("Vp")), "El1", 0);
    at(page, 0, 0, 12240, 15840);
    watchPage(page);
    at(field(page, zttext::ztTextName, "txtCOMBuyer", "2.5i", vbctl::BoxKind::Text), 2880, onRule(2430), 4300, 270);
    // In line with the buyer's box, on its own underline; it ends where the
    // line ends.
    at(field(page, zttext::ztTextName, "txtCOMProperty", "i", vbctl::BoxKind::Text), 2880, onRule(3030), 8460, 270);
    auto* roof = place<QCheckBox>(page, "chkRoofRepaired");
    reportUserEdits(hub, this, roof);
    at(roof, 660, 3990, 240, 240);
    QWidget* known = field(page, zttext::ztTextRightName, "txtKnownDefects", "3p", vbctl::BoxKind::Text);
    letRequired(known, u"Alignment", 0);
    letRequired(known, u"PrintLineHeight", letterLinePitch(375));
    // Each of its lines stands on a rule of the picture.
    at(known, 900, 5010, 10440, 1050);
    // Where the form keeps its marks, as every picture-fill form does.
    placeBox<QLineEdit>(page, "txtXOs", vbctl::BoxKind::Text)->setVisible(false);
    for (QWidget* control : vbctl::formControls(this)) routeFieldEvents(control);
    takePagePictures();
}

frmSampleOnePF::frmSampleOnePF(QObject* hub, QWidget* parent)
    : SamplePicFillBase(hub, true, parent, false) {
    setObjectName(QStringLiteral("frmSampleOnePF"));
    setWindowTitle(QStringLiteral("Sample One-Page Form"));
    setProperty("Tag", windowTitle());
    m_page = place<PicFillPage>(vbctl::findControl(this, QStringLiteral("Vp")), "El1");
    at(m_page, 0, 0, 12240, 15840);
    watchPage(m_page);
    at(placeBox<QLineEdit>(m_page, "txtFirm", vbctl::BoxKind::Text), 2880, 2190, 4300, 270);
    at(place<QComboBox>(m_page, "cmbOffice"), 2880, 2790, 4300, 270);
    at(place<QCheckBox>(m_page, "chkAgreed"), 660, 3390, 240, 240);
    at(place<QCheckBox>(m_page, "chkDeclined"), 660, 3990, 240, 240);
    auto* hidden = placeBox<QLineEdit>(m_page, "txtLicence", vbctl::BoxKind::Text);
    hidden->setProperty("Tag", QStringLiteral("Print"));
    hidden->setVisible(false);
    at(hidden, 2880, 4590, 4300, 270);
    auto* frame = place<QGroupBox>(m_page, "fraOffice");
    at(frame, 7500, 4590, 3840, 900);
    at(placeBox<QLineEdit>(frame, "txtOfficeNote", vbctl::BoxKind::Text), 120, 300, 3600, 270);
    auto* firm = place<QPushButton>(this, "cmdFirmPrint");
    firm->setText(QStringLiteral("Print with firm layout"));
    at(firm, 300, 16500, 2400, 300);
    connect(firm, &QPushButton::clicked, this, [this] { cmdFirmPrint_Click(); });
}

void frmSampleOnePF::cmdFirmPrint_Click() {
    try {
        QObject* window = PrinterForm();
        QObject* prt = objectOf(getRequired(window, u"Prt"));
        callRequired(hub(), u"PrintControlsPicFillMarburyICRandFWT", {static_cast<QObject*>(this), byRef(prt)});
        callRequired(window, u"Show", {1});
    } catch (const VbError& e) {
        vbctl::setCaption(vbctl::findControl(this, QStringLiteral("lblStatus")), e.description());
    }
}

frmSamplePFMinimal::frmSamplePFMinimal(QObject* hub, QWidget* parent) : SamplePicFillBase(hub, false, parent) {}

}  // namespace brindle::tabssample

#include "moc_SamplePicFill.cpp"
