/*
 * Supplies the building blocks of the print windows: placing controls and menus, checking typed
 * numbers, storing choices, and moving through the preview. Windows and print controls are handed
 * in and reached by object, method or property name, so names such as txtPnRider1 and optPaperSize
 * tie the functions together and must change everywhere at once. A window's choices go to the
 * hub's data collection, while typed page numbers and the paper size go to the program's settings.
 * Menu and option clicks run through guarded, which turns a failure into a message box.
 */
#include "host/print/PrintWindowParts.h"

#include "host/fields/RichTextBox.h"
#include "host/hub/FormSubs.h"
#include "host/print/clsPrint.h"
#include "host/texttools/clsMenu.h"
#include "platform/menu/MenuModel.h"
#include "host/print/RidersInUse.h"
#include "platform/controls/BoxKind.h"
#include "platform/controls/KeptText.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/printdoc/PrintDocument.h"
#include "platform/resizer/ScreenFacts.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

namespace brindle::printwindows {

namespace {
// A window of the program's own, as against a message box or a common
// dialog, which the window's own steps may open.
bool programWindow(const QWidget* window) {
    if (!window) return false;
    // inherits compares class names up the whole chain of base classes, so a class derived from
    // one of these dialogs counts as a dialog too.
    for (const char* box : {"QMessageBox", "QInputDialog", "QFileDialog", "QColorDialog", "QFontDialog",
                            "QPrintDialog", "QPageSetupDialog", "QProgressDialog", "QErrorMessage"})
        if (window->inherits(box)) return false;
    return true;
}

// Qt's own search of a list joins every key typed within the input interval
// into one text: after "1" (an entry), a "3" typed at once looks for "13",
// finds nothing and leaves "1" chosen. A count is chosen by the figures the
// user means: those just typed when an entry begins with them, else the new
// figure alone.
class CountKeys : public QObject {
public:
    using QObject::QObject;

protected:
    // Returning true keeps the figure from the combo box, so Qt's own search does not run beside
    // this one. Every other key gets false and is handled as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* combo = qobject_cast<QComboBox*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString figure = key->text();
        if (!combo || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || figure.size() != 1 ||
            !figure.at(0).isDigit())
            return false;
        // The elapsed time has to be read before the timer restarts on the next line. Before the
        // first figure the timer is not valid, so nothing is joined.
        const bool joined = m_since.isValid() && m_since.elapsed() <= QApplication::keyboardInputInterval();
        m_since.start();
        // With entries 1 to 20, a quick 1 and 3 choose 13. With entries 1 to 5 nothing begins with
        // 13, so the 3 is looked up alone and chosen.
        int at = joined ? entryFor(combo, m_typed + figure) : -1;
        if (at >= 0) {
            m_typed += figure;
        } else {
            at = entryFor(combo, figure);
            m_typed = figure;
        }
        if (at < 0) {
            // Neither the joined figures nor the new one begins an entry: forgetting them lets the
            // next figure start afresh.
            m_typed.clear();
            ui().beep();
        } else if (at != combo->currentIndex()) {
            combo->setCurrentIndex(at);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so it is sent by hand for whatever is connected to it.
            emit combo->activated(at);
        }
        return true;
    }

private:
    // The entry that is `typed`, else the first that begins with it.
    static int entryFor(const QComboBox* combo, const QString& typed) {
        // An exact entry goes first, so that 1 finds 1 even where 10 stands before it in the list.
        const int exact = combo->findText(typed, Qt::MatchExactly);
        return exact >= 0 ? exact : combo->findText(typed, Qt::MatchStartsWith);
    }

    QString m_typed;
    QElapsedTimer m_since;
};

}  // namespace

QComboBox* placeCopiesList(QWidget* parent, int x, int y, int w, int h, const QStringList& counts) {
    auto* copies = place<QComboBox>(parent, "cmbNumberOfCopies", x, y, w, h);
    copies->addItems(counts);
    vbctl::declareBoxKind(copies, vbctl::BoxKind::Choice);
    // The filter is a child of the list and is deleted with it.
    copies->installEventFilter(new CountKeys(copies));
    return copies;
}

// Answers true when the window becomes active again after another of the program's own windows had
// the focus. Leaving notes where the focus went, and coming back reads and clears that note, so it
// has to be given the window's activation events both ways.
bool Activations::reactivated(const QWidget* window, const QEvent* event) {
    if (event->type() != QEvent::ActivationChange) return false;
    if (!window->isActiveWindow()) {
        // The window the focus went to is already the active one.
        const QWidget* now = QApplication::activeWindow();
        // When the focus goes to another application there is no active window here, so
        // programWindow answers false and the return does not count.
        m_leftForOwnWindow = now != window && programWindow(now);
        m_awaitingFirst = false;
        return false;
    }
    // While this flag is set, an activation is the window's opening and not a return to it.
    if (m_awaitingFirst) {
        m_awaitingFirst = false;
        return false;
    }
    const bool back = m_leftForOwnWindow;
    m_leftForOwnWindow = false;
    return back;
}
namespace {

// Our own small pictures: a ring with a bar (the maker's mark in black and
// white) and a solid triangle.
QImage markupPicture(bool ring) {
    QImage image(48, 42, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (ring) {
        painter.setPen(QPen(Qt::black, 6));
        painter.drawEllipse(QRectF(6, 4, 34, 34));
        painter.drawLine(QPointF(30, 28), QPointF(44, 40));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        painter.drawPolygon(QPolygonF({QPointF(8, 4), QPointF(40, 21), QPointF(8, 38)}));
    }
    return image;
}

QWidget* riderPageNumber(QWidget* window, int page) {
    return vbctl::findControl(window, QStringLiteral("txtPnRider%1").arg(page));
}

// The rider page numbers are drawn afresh from the riders in use at every
// opening (a typed one is the user's own setting): they follow the riders
// and are no choice the transaction keeps for the window.
bool isRiderPageNumber(const QWidget* control) {
    return control->objectName().startsWith(QLatin1String("txtPnRider"));
}

}  // namespace

// Catches whatever the action throws, so that no exception travels back into Qt's event handling,
// which does not support that.
void guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(f.description + QStringLiteral(" Error Number: ") + QString::number(f.number), vbExclamation,
               QStringLiteral("Error"));
    }
}

void runWindowMenu(QObject* window, clsMenu& menu, MenuEntry* item) {
    // Entries of other kinds than Command go on without this check.
    if (item->kind() == MenuEntry::Kind::Command && vbctl::keptTextRefuses(qobject_cast<QWidget*>(window))) return;
    const QString name = item->Name();
    auto is = [&name](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    guarded([&] {
        if (is("mnuEdit"))
            menu.MenuFindVisible(window);
        else if (is("mnuFind"))
            menu.MenuFindClicked(static_cast<qint16>(item->Index()), window);
        else if (is("mnuPreview"))
            callRequired(window, u"mnuPreview_Click", {static_cast<int>(item->Index())});
        else {
            // Any other entry runs the window's method named after it: mnuHistory calls
            // mnuHistory_Click. A failure comes back inside the result, so it is thrown here to
            // reach the message in guarded.
            const CallResult r = callByName(window, name + QStringLiteral("_Click"));
            if (r.failed()) throw r.error();
        }
    });
}

QPushButton* placeButton(QWidget* parent, const char* name, const QString& caption, const QRect& where,
                         const std::function<void()>& click) {
    auto* button = place<QPushButton>(parent, name, where.x(), where.y(), where.width(), where.height());
    button->setText(caption);
    // click is captured by copy, since the reference passed in may be gone by the time the button
    // is pressed. With parent as the context, the connection ends when parent is destroyed. click
    // is not guarded here and has to handle its own failures.
    QObject::connect(button, &QPushButton::clicked, parent, [button, click] {
        if (!vbctl::keptTextRefuses(button->window())) click();
    });
    return button;
}

RichTextBox* addPageTextBox(QWidget* window) {
    // The controls placed here start hidden and far to the right; developerLayout gives the page
    // text widget it receives a visible place.
    constexpr int left = 20000;
    auto* rich = place<RichTextBox>(window, "RichTextBox1", left, 30, 400, 300);
    // Tab goes on to the next control, as in the window's other boxes.
    rich->setTabChangesFocus(true);
    vbctl::declareBoxKind(rich, vbctl::BoxKind::Text);
    rich->hide();
    // The text box ends at 30 + 300 = 330, so the two pictures go to 340 and 390 and the logo
    // label to 440.
    int top = 340;
    for (const auto& [name, ring] : {std::pair{"imgQuillonLogoBW", true}, std::pair{"Image1", false}}) {
        auto* label = place<QLabel>(window, name, left, top, 48, 42);
        const QImage picture = markupPicture(ring);
        label->setPixmap(QPixmap::fromImage(picture));
        // The image is also kept as a property, so that code asking for Picture by name finds it.
        label->setProperty("Picture", picture);
        label->hide();
        top += 50;
    }
    place<QLabel>(window, "imgUserLogo", left, top, 48, 42)->hide();
    return rich;
}

void keepPageNumbersOnly(QLineEdit* box) {
    // The figures are optional, so an empty or blank box passes; 7 and 999 pass too, 1000 does
    // not.
    static const QRegularExpression pageNumber(QStringLiteral("^\\s*(\\d{1,3})?\\s*$"));
    vbctl::declareCount(box, 0, 999);
    vbctl::keepAllowedTextOnly(
        box, [](const QString& text) { return pageNumber.match(text).hasMatch(); },
        [](const QString& typed, const QString& kept) {
            MsgBox(QStringLiteral("A page number is a whole number of up to three digits, or nothing; \"") + typed +
                       QStringLiteral("\" was not kept.") +
                       (kept.isEmpty() ? QString() : QStringLiteral(" The box keeps ") + kept + QLatin1Char('.')),
                   vbExclamation, QStringLiteral("Page Number"));
        });
}

void keepPaperSizesOnly(QLineEdit* box) {
    // A paper code from 1 (letter) to 5 (legal); of those the box keeps the
    // two the pages print on.
    vbctl::declareCount(box, 1, 5);
    vbctl::keepAllowedTextOnly(
        box,
        [](const QString& text) {
            const QString t = text.trimmed();
            return t.isEmpty() || t == QLatin1String("1") || t == QLatin1String("5");
        },
        [](const QString& typed, const QString&) {
            MsgBox(QStringLiteral("The paper size is 1 for letter or 5 for legal, or nothing for each page's own "
                                  "size; \"") +
                       typed + QStringLiteral("\" was not kept."),
                   vbExclamation, QStringLiteral("Paper Size"));
        });
}

void keepCopyCountsOnly(QLineEdit* box) {
    static const QRegularExpression count(QStringLiteral("^\\s*\\d{1,4}\\s*$"));
    // Declared on the list the edit line belongs to: it answers for both.
    auto* list = qobject_cast<QComboBox*>(box->parentWidget());
    // Without a list as its parent, the edit line carries the declaration itself.
    vbctl::declareCount(list ? static_cast<QObject*>(list) : box, 1, PrintDocument::kMostCopies);
    vbctl::keepAllowedTextOnly(
        box,
        [](const QString& text) {
            // toInt gives 0 for text that is no number, which the lower limit refuses. The pattern
            // keeps out what toInt would take, such as +5. Unlike a page number, the count may not
            // be empty.
            const int n = text.trimmed().toInt();
            return count.match(text).hasMatch() && n >= 1 && n <= PrintDocument::kMostCopies;
        },
        [](const QString& typed, const QString& kept) {
            MsgBox(QStringLiteral("The number of copies is a whole number from 1 to ") +
                       QString::number(PrintDocument::kMostCopies) + QStringLiteral("; \"") + typed +
                       QStringLiteral("\" was not kept. The box keeps ") + kept + QLatin1Char('.'),
                   vbExclamation, QStringLiteral("Number of Copies"));
        });
}

void addRiderPageNumbers(QWidget* frame, int x, int top, int step) {
    for (int page = 1; page <= 7; ++page) {
        auto* number = new QLineEdit(frame);
        number->setObjectName(QStringLiteral("txtPnRider%1").arg(page));
        // With top 30 and step 25, the box of page 3 sits at 30 + 25 * 2 = 80.
        number->setGeometry(x, top + step * (page - 1), 40, 20);
        // Put on at creation, so that it comes before the handler keepTypedPageNumbers adds, which
        // counts on refused text having been put back already.
        keepPageNumbersOnly(number);
    }
}

void clearRiderPageNumbers(QWidget* window) {
    // Empties the boxes alone; numbers kept in the settings stay there.
    for (int page = 1; page <= 7; ++page) vbctl::setText(riderPageNumber(window, page), QString());
}

namespace {
// Saving and showing both take the key from here, so a number is found again under the name it was
// saved with; page 3 gives FarBar5RiderPage3. With another key, numbers already saved would no
// longer be found.
QString typedPageNumberKey(int page) { return QStringLiteral("FarBar5RiderPage%1").arg(page); }
}  // namespace

// The title is passed as a function and asked for at the moment of saving, not when the boxes are
// connected.
void keepTypedPageNumbers(QWidget* window, const std::function<QString()>& appTitle) {
    for (int page = 1; page <= 7; ++page) {
        auto* box = qobject_cast<QLineEdit*>(riderPageNumber(window, page));
        if (!box) continue;
        // After the box's own check, which puts back (and unmarks) what is no
        // page number: only a number the user typed is kept.
        QObject::connect(box, &QLineEdit::editingFinished, box, [box, page, appTitle] {
            // editingFinished also comes when the focus leaves an untouched box; the modified flag
            // tells typing apart from that.
            if (!box->isModified()) return;
            box->setModified(false);
            // A box the user emptied is saved as an empty text, which showTypedPageNumbers treats
            // as no number kept.
            saveWindowSetting(appTitle(), QStringLiteral("Data"), typedPageNumberKey(page), box->text().trimmed());
        });
    }
}

// Writes just the boxes that have a kept number, so it belongs after showRiderMarks, which fills
// all seven and would replace the typed numbers with the drawn ones.
void showTypedPageNumbers(QWidget* window, const QString& appTitle) {
    for (int page = 1; page <= 7; ++page) {
        const QString typed = GetSetting(appTitle, QStringLiteral("Data"), typedPageNumberKey(page), QString());
        if (!typed.isEmpty()) vbctl::setText(riderPageNumber(window, page), typed);
    }
}

void showRiderMarks(QWidget* window, const riders::RiderMarks& marks, InUseMark mark) {
    for (auto it = marks.inUse.cbegin(); it != marks.inUse.cend(); ++it) {
        // Each key has to be the name of a control on this window, as the result is used directly.
        QWidget* box = vbctl::findControl(window, it.key());
        // Changing a copy of the box's own font leaves its other attributes alone. False values
        // are applied as well, which takes away a mark set earlier.
        QFont font = box->font();
        if (mark == InUseMark::Bold)
            font.setBold(it.value());
        else
            font.setUnderline(it.value());
        box->setFont(font);
    }
    for (int page = 1; page <= 7; ++page)
        vbctl::setText(riderPageNumber(window, page), marks.pageNumbers[static_cast<std::size_t>(page - 1)]);
}

void pageNumbersClicked(QWidget* window, const QString& appTitle, const std::function<void()>& showUse) {
    try {
        QWidget* pageNos = vbctl::findControl(window, QStringLiteral("chkPrintPageNos"));
        QWidget* focused = window->focusWidget();
        // Compares values and not the controls themselves: the work goes on when the focused
        // control shows the same value as the check box, as it does when the check box has the
        // focus.
        if (!focused || vbctl::valueText(pageNos) != vbctl::valueText(focused)) return;
        SaveSetting(appTitle, QStringLiteral("Data"), QStringLiteral("PrintPageNos"), vbctl::valueText(pageNos));
        if (vbctl::valueText(focused) == QLatin1String("0"))
            clearRiderPageNumbers(window);
        else
            showUse();
    } catch (...) {
        // The page numbers are a convenience: a failure leaves them as they are.
    }
}

// Stores the window only if a choice differs from what the data collection holds, so that printing
// an unchanged window does not store it again.
void storeChoices(FormSubs& hub, QWidget* window) {
    const QString name = vbctl::formName(window);
    // A form not yet in the collection counts as changed from the start, and the loop ends at
    // once.
    bool held = hub.FormInDataCol(name);
    for (QWidget* control : vbctl::formControls(window)) {
        if (!held) break;
        // Rider page numbers are left out here, since otherwise a change of riders alone would
        // look like a changed choice.
        if (!hub.SaveType(control) || isRiderPageNumber(control)) continue;
        const CollItem* stored = hub.DataCol()->Find(name + control->objectName() + vbctl::indexText(control));
        const DataItem* item = stored ? stored->peek<DataItem>() : nullptr;
        // A missing entry, or one that is no DataItem, counts as a difference just as another
        // value does.
        held = item && item->DataValue == vbctl::valueText(control);
    }
    if (held) {
        // Everything is held already, so the changed mark is taken back.
        letRequired(window, u"Formchanged", false);
        return;
    }
    hub.MyOptClickEvent(window);
    hub.DeSelectForm(window, true, false);
}

void storeChoicesWhenPrinting(FormSubs& hub) {
    clsPrint* job = hub.PrintSubs();
    // A preview stores nothing. Without a print control the choices are stored, as for a print.
    if (QObject* control = job->vsP(); control && getRequired(control, u"Preview").toBool()) return;
    job->SavePrintForm();
}

// A failure is reported with its section and key and then dropped, so the caller carries on:
// closingSavesPaper still lets the window close.
void saveWindowSetting(const QString& app, const QString& section, const QString& key, const QString& value) {
    try {
        SaveSetting(app, section, key, value);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("Unable to save the setting ") + section + u'\\' + key + QStringLiteral(": ") +
                   f.description + QStringLiteral(" Error Number: ") + QString::number(f.number),
               vbExclamation, QStringLiteral("Error"));
    }
}

void addPrintMenus(MenuModel* menus) {
    menus->addCommand(nullptr, QStringLiteral("mnuHistory"), QStringLiteral("&Transaction History"));
    // An array, whose entries carry an Index; runWindowMenu passes it on to mnuPreview_Click.
    menus->addArray(nullptr, QStringLiteral("mnuPreview"), QStringLiteral("&Print Preview"));
    menus->addCommand(nullptr, QStringLiteral("mnuSelectPrinter"), QStringLiteral("Select Printer"));
}

MenuModel* addMenuBar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("qt_menubar"));
    // The layout has no other task than to hold the menu bar at the window's top across its full
    // width. Qt allows one layout for each widget, so the window must not have one already.
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(bar);
    return new MenuModel(bar, window);
}

void addPdfMenu(MenuModel* menus) {
    MenuEntry* pdf =
        menus->addMenu(nullptr, QStringLiteral("mnuPdf"), QStringLiteral("Create/View PDF Files to Email"));
    // The names decide what runs: runWindowMenu turns mnuCreatePdf into a call of
    // mnuCreatePdf_Click on the window.
    menus->addCommand(pdf, QStringLiteral("mnuCreatePdf"), QStringLiteral("Create Pdf from Print Preview"));
    menus->addCommand(pdf, QStringLiteral("mnuViewPdf"), QStringLiteral("View Pdf for the Current File"));
    menus->addCommand(pdf, QStringLiteral("mnuViewPdfAll"), QStringLiteral("View All Pdf Files in Current Folder"));
}

// line goes nowhere but into the message, where it tells which place in the caller failed.
void createPdf(FormSubs& hub, QWidget* window, QObject* control, int line) {
    try {
        hub.mnuCreatePdf(window, control, false);
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("Unable to create PDF file from Print Menu. Contact Corvane Technical Support.") +
                   QLatin1Char(' ') + f.description + QStringLiteral(" Error Number: ") +
                   QString::number(f.number) +
                   QStringLiteral(" Line ") + QString::number(line),
               vbExclamation, QStringLiteral("Error"));
    }
}

namespace {
// To be called from a catch block, as the failure is taken from the exception being handled.
void pdfListFailure(int line) {
    const VbFailure f = currentVbFailure();
    MsgBox(QStringLiteral("Unable to View List of PDF Files; try locating the PDF files for this transaction by "
                          "navigating to the folder where the date file is stored, using the file manager of your "
                          "desktop. You can then attach the pdf file(s) to an email. ") +
               f.description + QStringLiteral(" Error Number: ") + QString::number(f.number) +
               QStringLiteral(" Line ") + QString::number(line),
           vbInformation, QStringLiteral("Error -- Unable to view list of PDF files"));
}
}  // namespace

void viewPdf(FormSubs& hub, QWidget* window, int line) {
    try {
        hub.mnuViewPdf(window);
    } catch (...) {
        pdfListFailure(line);
    }
}

void viewPdfAll(FormSubs& hub, QWidget* window, int line) {
    try {
        hub.mnuViewPdfAll(window);
    } catch (...) {
        pdfListFailure(line);
    }
}

// True means the window may close. Both refusals come before the setting is written, so a closing
// that is called off leaves the saved paper size as it was.
bool closingSavesPaper(FormSubs& hub, const QWidget* window, const QString& key, bool legalPaper) {
    if (vbctl::keptTextRefuses(window)) return false;
    qint16 cancel = 0;
    // QueryUnload answers through cancel: any value other than 0 keeps the window open.
    hub.PrintSubs()->QueryUnload(cancel, window);
    if (cancel != 0) return false;
    saveWindowSetting(hub.MyAppTitle(), QStringLiteral("Options"), key,
                      legalPaper ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    return true;
}

void addPaperSizeOptions(QWidget* frame, int x, int top, int width, const QString& letter, const QString& legal,
                         const std::function<void()>& clicked) {
    for (int i = 0; i < 2; ++i) {
        auto* option = place<QRadioButton>(frame, "optPaperSize", x, top + 24 * i, width, 20);
        // Both buttons have the same name, so the Index tells them apart: 0 is letter and 1 is
        // legal, which restorePaperSize and legalPaperChosen rely on.
        option->setProperty("Index", i);
        option->setText(i == 0 ? letter : legal);
        // Choosing one button switches the other off, and both emit toggled; the test lets clicked
        // run once, for the one switched on.
        QObject::connect(option, &QRadioButton::toggled, frame, [clicked](bool on) {
            if (on) guarded(clicked);
        });
    }
}

bool restorePaperSize(QWidget* window, const QString& appTitle, const QString& key) {
    // A missing setting reads as FALSE and gives letter; any text other than FALSE gives legal.
    const bool legal =
        GetSetting(appTitle, QStringLiteral("Options"), key, QStringLiteral("FALSE")) != QLatin1String("FALSE");
    auto* letterOption =
        qobject_cast<QRadioButton*>(vbctl::findControl(window, QStringLiteral("optPaperSize"), QStringLiteral("0")));
    auto* legalOption =
        qobject_cast<QRadioButton*>(vbctl::findControl(window, QStringLiteral("optPaperSize"), QStringLiteral("1")));
    // Silences both buttons until the function returns, so that restoring the choice does not run
    // the clicked action as if the user had made it.
    const QSignalBlocker quietLetter(letterOption), quietLegal(legalOption);
    letterOption->setChecked(!legal);
    legalOption->setChecked(legal);
    return legal;
}

bool legalPaperChosen(const QWidget* window) {
    // Read from the letter button alone: any value other than True counts as legal, so the answer
    // is legal too if neither is chosen.
    return vbctl::valueText(vbctl::findControl(window, QStringLiteral("optPaperSize"), QStringLiteral("0"))) !=
           QLatin1String("True");
}

void developerLayout(QWidget* window, QObject* control, QWidget* pageText, QWidget* strip) {
    const int width = screen::xPixels(screen::widthTwips());
    const int height = screen::yPixels(screen::heightTwips());
    window->move(0, 0);
    // A screen size of zero or less leaves the window at its present size.
    if (width > 0 && height > 0) window->setFixedSize(width, height);
    // Measured from the window's bottom edge, so it has to follow the resizing above.
    strip->move(strip->x(), window->height() - screen::yPixels(1400));
    strip->show();
    strip->raise();
    letRequired(control, u"Width", 12500);
    letRequired(control, u"Height", screen::heightTwips() / 2);
    callRequired(control, u"ZOrder");
    // Top and Height are added in twips before the conversion to pixels: 300 and 6000 put the
    // lower edge at 6300 twips, where the page text begins.
    const double below = getRequired(control, u"Top").toDouble() + getRequired(control, u"Height").toDouble();
    pageText->setGeometry(0, screen::yPixels(below), screen::xPixels(11850),
                          window->height() - screen::yPixels(getRequired(control, u"Height").toDouble() + 1300));
    pageText->show();
    // Raised last, so the page text lies above the strip where the two overlap.
    pageText->raise();
}

void previewPageBack(QObject* control) {
    const int page = getRequired(control, u"PreviewPage").toInt();
    // On the first page nothing happens, and the property is not written again.
    if (page > 1) letRequired(control, u"PreviewPage", page - 1);
}

void previewPageForward(QObject* control) {
    const int page = getRequired(control, u"PreviewPage").toInt();
    // Stops at the last page: with a PageCount of 4, page 3 moves to 4 and page 4 stays.
    if (page < getRequired(control, u"PageCount").toInt()) letRequired(control, u"PreviewPage", page + 1);
}

void hidePreview(QObject* control, QWidget* pageText) {
    pageText->hide();
    letRequired(control, u"Visible", false);
    // Preview has to go off along with the display: while it is set, storeChoicesWhenPrinting
    // takes the job for a preview and stores nothing.
    letRequired(control, u"Preview", false);
}

bool savePageText(FormSubs& hub, QObject* pageText, const QString& pageFile) {
    // The caret is put back after a failed save as well, since SaveRtfToBin reports its failures
    // by returning false.
    const QVariant caret = getRequired(pageText, u"SelStart");
    // The two parts are joined as they are, so the separator has to be in one of them.
    const bool saved = hub.SaveRtfToBin(pageText, hub.ProgDir() + pageFile);
    letRequired(pageText, u"SelStart", caret);
    return saved;
}

}  // namespace brindle::printwindows
