// A seeded walk through the contracts edition, as a broker uses it.
#include "SamplePrintFixture.h"

namespace brindle {
namespace {

// A seeded walk through the contracts edition as a broker uses it: sample
// forms chosen from the Select Form menus of the window in front, words
// typed into their fields, the Tools menu and the legal-description
// builder, marks placed and deleted with Markup…, Delete Strikeout and a
// mark's "Delete Mark", File > Print with a PDF made from the preview, and
// File > Exit; every question answered at random with one of its buttons.
// After every step: a window carries the menus, every window shown modally
// offers a closing button and Escape closes it, a typed value stays on its
// form, and what a field shows is in the next PDF made of its form.
// Seeds and length: BRINDLE_WALK_SEED, BRINDLE_WALK_STEPS.
using test::SeededWalk;

class ContractsWalk : public SamplePrintFromTheMenus {
protected:
    // A value typed and not yet found in a PDF of its form.
    struct Typed {
        QPointer<QWidget> form;
        QPointer<QLineEdit> box;
        QString token;
        bool printed = true;   // the form prints the box's value
    };

    int answerBox(const UiCall& call) {
        SeededWalk& w = *m_walk;
        const int answer = test::randomAnswer(w, call);
        // A failure the program caught and reported: its message carries the
        // error's number ("Error Number: 91", "... No. 91") or says so.
        static const QRegularExpression failure(
            QStringLiteral("Error Number|System Error|Error ?: .*\\b(No\\.|Number:?) *\\d+|Object variable"));
        if (failure.match(call.prompt).hasMatch())
            w.fault(QStringLiteral("error box \"%1\": %2").arg(call.title, call.prompt));
        // The PDF is where the program says it made it: the folder chosen
        // in the preview's settings, which follow the program's title.
        if (call.title == QLatin1String("Pdf File Created")) m_pdfMade = call.prompt.section(QStringLiteral("\r\n\r\n"), 1);
        // Cancel to the question of saving a changed transaction keeps it
        // in place: the New or recent file asked for never came.
        if (call.title == QLatin1String("File Changed Warning") && answer == vbCancel) m_keptByCancel = true;
        return answer;
    }
    // Every window shown modally: its way out checked, then the step's own
    // handling, or a way out taken at random.
    void answerWindow(QObject* object) {
        SeededWalk& w = *m_walk;
        // A window may delete itself once closed (the markup dialog does),
        // while the events of its answer run.
        QPointer<QWidget> window = qobject_cast<QWidget*>(object);
        if (!window) return;
        const QString name = window->objectName();
        window->show();
        QApplication::setActiveWindow(window);
        QApplication::processEvents();
        if (!test::WayOutCheck::closingButton(window)) w.fault(QStringLiteral("%1: no button closes it").arg(name));
        m_windowsShown.insert(name);
        if (m_each) m_each(window);
        if (m_handler) {
            const auto handler = std::exchange(m_handler, {});
            handler(window);
        }
        if (!window || !window->isVisible()) return;
        if (w.chance(50)) {
            QWidget* target = window->focusWidget() ? window->focusWidget() : window.data();
            QTest::keyClick(target, Qt::Key_Escape);
            QApplication::processEvents();
            w.note(QStringLiteral("%1: Escape").arg(name));
            if (window && window->isVisible()) w.fault(QStringLiteral("%1: Escape leaves it open").arg(name));
        }
        if (window && window->isVisible()) {
            if (QAbstractButton* b = test::WayOutCheck::closingButton(window)) {
                w.note(QStringLiteral("%1: %2").arg(name, b->text().remove(u'&')));
                b->click();
                QApplication::processEvents();
            }
        }
        if (window && window->isVisible()) {
            w.fault(QStringLiteral("%1 stays open").arg(name));
            window->hide();
        }
    }

    // ---- Actions ------------------------------------------------------------------------
    QWidget* carrier() const { return hub->fMainForm(); }
    QWidget* activeForm() const { return hub->pubActiveForm(); }
    static bool pictureFill(const QWidget* form) { return form && form->objectName().endsWith(QLatin1String("PF")); }

    QString chooseForm() {
        QWidget* window = carrier();
        if (!window) return {};
        std::vector<MenuEntry*> choices;
        for (MenuEntry* e : MenuModel::of(window)->entries())
            if (e->isClickable() && e->parentEntry() && e->parentEntry()->Caption() == QLatin1String("Far/Bar Sample Forms") &&
                e->action() && e->action()->isEnabled())
                choices.push_back(e);
        if (choices.empty()) {
            m_walk->fault(QStringLiteral("%1 offers no sample form").arg(window->objectName()));
            return QStringLiteral("Select Form");
        }
        MenuEntry* choice = m_walk->pick(choices);
        const QString caption = choice->Caption();
        choice->action()->trigger();
        QApplication::processEvents();
        return QStringLiteral("Select Form > %1").arg(caption);
    }
    QString typeInField() {
        QWidget* form = activeForm();
        if (!form) return {};
        // Boxes a user can reach and type into (a focus trap the form keeps
        // off the window is none), but the marks' texts.
        std::vector<QLineEdit*> boxes;
        for (QLineEdit* box : form->findChildren<QLineEdit*>())
            if (box->isVisibleTo(form) && box->isEnabled() && !box->isReadOnly() && box->window() == form->window() &&
                test::KeyboardSweep::userCanReach(controlOf(box), form->window()) &&
                !box->parentWidget()->objectName().startsWith(QLatin1String("ztInsertText")))
                boxes.push_back(box);
        if (boxes.empty()) return {};
        QLineEdit* box = m_walk->pick(boxes);
        const QString token = tokenFor(box);
        QApplication::setActiveWindow(form->window());
        box->setFocus();
        QApplication::processEvents();
        // A box that passes the focus on as it gets it (the addendum's
        // front/back boxes send the caret to the text) takes no keys from a
        // user: keys sent to it anyway would put there what no user can.
        if (QApplication::focusWidget() != box) return QStringLiteral("type (%1 passes the focus on)").arg(box->objectName());
        box->selectAll();
        QTest::keyClicks(box, token);
        QApplication::processEvents();
        // The field, or the box itself where it stands on the page alone.
        const QString field = box->parentWidget()->objectName().startsWith(QLatin1String("El"))
                                  ? QStringLiteral("%1 %2 (%3) on %4")
                                        .arg(QLatin1String(box->metaObject()->className()), box->objectName(),
                                             box->property("Index").toString(), box->parentWidget()->objectName())
                                  : box->parentWidget()->objectName();
        const QString shown = box->text();
        // A narrow field refuses what does not fit, and a number or date
        // field refuses letters; what it took is the start of what was
        // typed, or of its figures (an amount box takes those alone).
        const QString figures = token.mid(2);
        if (!shown.isEmpty() && !token.startsWith(shown) && !shown.contains(token) && !figures.startsWith(shown))
            m_walk->fault(QStringLiteral("%1 shows \"%2\" after \"%3\" was typed").arg(field, shown, token));
        std::erase_if(m_typed, [box](const Typed& t) { return t.box == box; });
        // Kept on the form in every case; looked for in the PDF only where
        // the form prints it as typed: a date a form may print written out.
        const bool date = entry::entryKindOfBox(box) == entry::EntryKind::Date;
        if (shown == token) m_typed.push_back({form, box, token, printsOnItsPage(box) && !date});
        // The model holds what a data field took as typed; a field that took
        // part of it, or a date, holds what the program makes of that, which
        // the walk does not know.
        if (QWidget* control = controlOf(box); control && isDataField(control)) {
            if (shown == token && !date) {
                m_model.enter(form->objectName(), control->objectName(), vbctl::indexText(control), token);
                m_typedOn.insert(form->objectName());
            } else
                m_model.forget(form->objectName(), control->objectName(), vbctl::indexText(control));
        }
        const QString named = controlOf(box) != box ? field : box->objectName();
        return QStringLiteral("type \"%1\" in %2 of %3 (shows \"%4\")").arg(token, named, form->objectName(), shown);
    }
    // What a user types into the box: a word of the walk's own, or, where
    // the box keeps to a date, a number of days or a rate, one it takes as
    // typed (a user who typed what it refuses is told so at once and types
    // again; the ways a refusal goes are the ways-out tests' to walk).
    QString tokenFor(const QLineEdit* box) {
        switch (entry::entryKindOfBox(box).value_or(entry::EntryKind::Amount)) {
        case entry::EntryKind::Date:
            return QDate(2027 + m_walk->below(3), 1 + m_walk->below(12), 1 + m_walk->below(28))
                .toString(QStringLiteral("MM/dd/yyyy"));
        case entry::EntryKind::Days: return QString::number(1 + m_walk->below(999));
        case entry::EntryKind::Rate:
            return QStringLiteral("%1.%2").arg(m_walk->below(100)).arg(m_walk->below(1000), 3, 10, QLatin1Char('0'));
        case entry::EntryKind::Amount: break;
        }
        return QStringLiteral("Wk%1").arg(10000 + m_walk->below(90000));
    }
    // A box whose value the form prints: a field of its own standing right on
    // a page, not in a frame on it, neither named nor tagged for the office
    // alone ("NoPrint"), nor kept off the page by DontPrint.
    static bool printsOnItsPage(QLineEdit* box) { return printsOnItsPage(controlOf(box)); }
    static bool printsOnItsPage(QWidget* control) {
        const QWidget* page = control->parentWidget();
        if (!page || page->objectName() != QLatin1String("El1")) return false;
        for (const QString& mark : {control->objectName(), control->property("Tag").toString()})
            if (mark.contains(QLatin1String("noprint"), Qt::CaseInsensitive)) return false;
        return !control->property("DontPrint").toBool();
    }
    QString tools() {
        QWidget* window = carrier();
        QWidget* form = activeForm();
        if (!window) return {};
        // The legal-description builder of a picture-fill form, or an item of Tools.
        if (QPushButton* legal = form ? form->findChild<QPushButton*>(QStringLiteral("cmdLegal")) : nullptr;
            legal && legal->isVisibleTo(form) && legal->isEnabled() && m_walk->chance(40)) {
            m_handler = [this](QWidget* builder) {
                auto* lotwright = qobject_cast<frmLotwright*>(builder);
                if (!lotwright || !m_walk->chance(60)) return;
                lotwright->box("txtLot")->setText(QString::number(1 + m_walk->below(40)));
                lotwright->box("txtSubdivision")->setText(QStringLiteral("Sunny Acres"));
                lotwright->box("txtCounty")->setText(QStringLiteral("Hillsborough"));
                lotwright->okClicked();
                m_walk->note(QStringLiteral("builder: OK"));
            };
            legal->click();
            m_handler = {};
            QApplication::processEvents();
            return QStringLiteral("Legal… on %1").arg(form->objectName());
        }
        // The user opens Tools first, which sets what its items offer for
        // the field in use; an item is reached through open sub-menus only.
        MenuEntry* toolsTitle = MenuModel::of(window)->entry(QStringLiteral("mnuTools"));
        if (!toolsTitle || !toolsTitle->menu() || !toolsTitle->action()->isEnabled()) return {};
        emit toolsTitle->menu()->aboutToShow();
        QApplication::processEvents();
        std::vector<MenuEntry*> items;
        for (MenuEntry* e : MenuModel::of(window)->entries()) {
            // The update check reaches out to the publisher; not a walk of this program.
            if (!e->isClickable() || e->Caption().contains(QLatin1String("Update"))) continue;
            bool reachable = true;
            MenuEntry* top = e;
            for (; top->parentEntry(); top = top->parentEntry())
                reachable = reachable && top->action() && top->action()->isEnabled() && top->action()->isVisible();
            if (reachable && top == toolsTitle) items.push_back(e);
        }
        if (items.empty()) return {};
        MenuEntry* item = m_walk->pick(items);
        QString caption = item->Caption();
        item->action()->trigger();
        QApplication::processEvents();
        return QStringLiteral("Tools > %1").arg(caption.remove(u'&'));
    }
    // Any other command of the menus the window shows (File, Format, Help
    // and the form's own), as the user opens them: Exit and the choice of
    // a form are other actions of the walk.
    QString menuCommand() {
        QWidget* window = carrier();
        if (!window) return {};
        std::vector<MenuEntry*> items;
        for (MenuEntry* e : MenuModel::of(window)->entries()) {
            if (e->kind() != MenuEntry::Kind::Command || e->Caption().contains(QLatin1String("Update"))) continue;
            MenuEntry* top = e;
            bool reachable = true;
            for (; top->parentEntry(); top = top->parentEntry()) {
                MenuEntry* up = top->parentEntry();
                reachable = reachable && up->Visible() && up->Enabled();
                if (reachable && up->menu()) emit up->menu()->aboutToShow();
            }
            const QString title = top->Name();
            if (!reachable || !e->isClickable() || e->Name() == QLatin1String("mnuFileExit") ||
                title == QLatin1String("mnuSelectForm") || title == QLatin1String("mnuTools"))
                continue;
            items.push_back(e);
        }
        if (items.empty()) return {};
        MenuEntry* item = m_walk->pick(items);
        QString caption = item->Caption();
        item->action()->trigger();
        QApplication::processEvents();
        return QStringLiteral("menu %1").arg(caption.remove(u'&'));
    }
    QWidget* markedPage(QWidget* form) const {
        return form && form->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))
                   ? vbctl::findControl(form, QStringLiteral("El1"), QStringLiteral("0"))
                   : nullptr;
    }
    // Markup… on a page of the form: a text, a strike-out, or a strike-out
    // carrying a text to the left margin; then the drag on the page.
    QString addMark() {
        QWidget* form = activeForm();
        if (!markedPage(form)) return {};
        const int pageNo = m_walk->below(pagesOf(form));
        QWidget* page = vbctl::findControl(form, QStringLiteral("El1"), QString::number(pageNo));
        const int kind = m_walk->below(10);   // 0-3 text, 4-6 strike-out, 7-9 strike-out with text
        const bool strike = kind >= 4, withText = kind < 4 || kind >= 7;
        const QString text = withText ? QStringLiteral("Mk%1").arg(10000 + m_walk->below(90000)) : QString();
        m_handler = [strike, text](QWidget* window) {
            auto* dialog = qobject_cast<frmMarkup*>(window);
            if (!dialog) return;
            dialog->findChild<QLineEdit*>(QStringLiteral("txtInsertText"))->setText(text);
            dialog->findChild<QComboBox*>(QStringLiteral("cmbMargins"))->setCurrentIndex(0);
            dialog->option(strike ? 12 : 10)->click();
            dialog->cmdInsert_Click();
        };
        form->findChild<QPushButton*>(QStringLiteral("cmdMarkup"))->click();
        m_handler = {};
        const QList<QWidget*> before = marksOn(form, pageNo);
        const double x = 900 + m_walk->below(6000), y = 2000 + m_walk->below(11000);
        test::dragOnPage(page, {x, y}, {strike ? x + 2000 : x, y});
        QCoreApplication::processEvents();
        QList<QWidget*> added = marksOn(form, pageNo);
        for (QWidget* m : before) added.removeOne(m);
        QWidget* textMark = nullptr;
        int lines = 0;
        for (QWidget* m : added) {
            if (m->objectName() == QLatin1String("ztInsertText")) textMark = m;
            else ++lines;
        }
        const QString kindName = !strike ? QStringLiteral("text") : withText ? QStringLiteral("strike-out with text") : QStringLiteral("strike-out");
        const QString did = QStringLiteral("Markup… %1%2 on page %3 of %4 at (%5, %6)")
                                .arg(kindName, text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text))
                                .arg(pageNo + 1)
                                .arg(form->objectName())
                                .arg(x)
                                .arg(y);
        if ((withText && !textMark) || (strike && lines == 0) || added.size() != lines + (textMark ? 1 : 0)) {
            m_walk->fault(QStringLiteral("%1 marks after placing a %2 on %3").arg(before.size() + added.size()).arg(kindName).arg(before.size()));
            return did;
        }
        if (textMark && vbctl::text(textMark) != text)
            m_walk->fault(QStringLiteral("the mark placed reads \"%1\", not \"%2\"").arg(vbctl::text(textMark), text));
        const int id = m_model.addMark({form->objectName(), pageNo, kindName, text, lines});
        if (textMark) m_typed.push_back({form, textMark->findChild<QLineEdit*>(), text});
        // The walk deletes what it can name: a text by its "Delete Mark", a
        // strike-out by Delete Strikeout where it drew it.
        if (!strike) m_markIds[textMark] = id;
        if (strike && !withText && lines == 1) {
            m_strikeAt[added.first()] = x + 1000;
            m_markIds[added.first()] = id;
        }
        return did;
    }
    QString deleteMark() {
        QWidget* form = activeForm();
        if (!markedPage(form)) return {};
        const int pageNo = m_walk->below(pagesOf(form));
        QWidget* page = vbctl::findControl(form, QStringLiteral("El1"), QString::number(pageNo));
        const QList<QWidget*> marks = marksOn(form, pageNo);
        if (marks.isEmpty()) return {};
        QWidget* mark = marks.at(m_walk->below(static_cast<int>(marks.size())));
        const auto id = m_markIds.find(mark);
        if (id == m_markIds.end()) return {};
        QString did;
        if (mark->objectName() == QLatin1String("linSegment")) {
            const auto drawn = m_strikeAt.find(mark);
            if (drawn == m_strikeAt.end()) return {};
            const double x = drawn->second;
            const double y = getRequired(mark, u"Y1").toDouble();
            form->findChild<QPushButton*>(QStringLiteral("cmdDelXO"))->click();
            m_strikeAt.erase(drawn);
            test::clickOnPage(page, {x, y + 40});
            did = QStringLiteral("Delete Strikeout, click the strike-out at %1 on page %2").arg(y).arg(pageNo + 1);
        } else {
            const QString text = vbctl::text(mark);
            QLineEdit* box = mark->findChild<QLineEdit*>();
            did = QStringLiteral("Delete Mark on \"%1\" on page %2").arg(text).arg(pageNo + 1);
            if (!box || !test::chooseFromContextMenu(box, QPoint(3, 3), QStringLiteral("Delete Mark")))
                m_walk->fault(QStringLiteral("mark \"%1\" offers no \"Delete Mark\"").arg(text));
        }
        m_model.removeMark(id->second);
        m_markIds.erase(id);
        QCoreApplication::processEvents();
        if (marksOn(form, pageNo).size() != marks.size() - 1)
            m_walk->fault(QStringLiteral("%1 marks after deleting one of %2").arg(marksOn(form, pageNo).size()).arg(marks.size()));
        return did;
    }
    // File > Print; on a picture-fill form Create PDF from Preview, whose
    // text must hold every value typed there and still shown.
    QString print() {
        QWidget* window = carrier();
        QWidget* form = activeForm();
        if (!window || !form) return {};
        m_typedOn.clear();
        MenuEntry* item = MenuModel::of(window)->entry(QStringLiteral("mnuFilePrint"));
        if (!item || !item->action()->isEnabled()) return {};
        const bool pdf = pictureFill(form) && m_walk->chance(80);
        // A contract form's print window, now and then, prints every page it offers.
        const bool allPages = !pictureFill(form) && m_walk->chance(40);
        const size_t printedBefore = printers.output.documents.size();
        m_pdfMade.clear();
        if (pdf)
            m_handler = [](QWidget* preview) {
                if (QPushButton* make = preview->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF"))) make->click();
            };
        else if (allPages)
            m_handler = [](QWidget* printWindow) {
                for (QCheckBox* page : printWindow->findChildren<QCheckBox*>())
                    if (page->isVisibleTo(printWindow) && page->isEnabled()) page->setChecked(true);
                auto* print = printWindow->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
                if (print && print->isVisibleTo(printWindow) && print->isEnabled()) print->click();
            };
        item->action()->trigger();
        m_handler = {};
        QApplication::processEvents();
        if (!pdf) {
            if (!allPages || printers.output.documents.size() == printedBefore)
                return QStringLiteral("File > Print on %1").arg(form->objectName());
            QString text;
            for (size_t d = printedBefore; d < printers.output.documents.size(); ++d)
                for (const printdoc::Page& page : printers.output.documents[d].pages) text += textsOn(page).join(u' ');
            printsTheLastTyped(form, text);
            return QStringLiteral("File > Print on %1, every page printed").arg(form->objectName());
        }
        const QString file = std::exchange(m_pdfMade, {});
        if (file.isEmpty() || !QFile::exists(file)) {
            m_walk->fault(QStringLiteral("no PDF made of %1").arg(form->objectName()));
            return QStringLiteral("File > Print, Create PDF");
        }
        QString text;
        for (int page = 1; page <= static_cast<int>(test::pdfPages(file).size()); ++page) text += test::pdfPageText(file, page);
        // Gone once read, so that the next PDF is made anew, not kept.
        QFile::remove(file);
        // A form that prints as one page of its own markup text prints none
        // of its fields: what was typed there stays on the form alone.
        if (form->property("GetToPrintForm").toBool()) return QStringLiteral("File > Print on %1, Create PDF").arg(form->objectName());
        for (const Typed& t : m_typed) {
            if (t.form != form || !t.printed || !t.box || !t.box->isVisibleTo(form)) continue;
            if (t.box->text().contains(t.token) && !text.contains(t.token))
                m_walk->fault(QStringLiteral("\"%1\" is on %2 but not in its PDF").arg(t.token, form->objectName()));
        }
        return QStringLiteral("File > Print on %1, Create PDF").arg(form->objectName());
    }
    // Which pages print which field of a contract form is the page texts'
    // business; but a field once seen in a print of every page prints its
    // value there, so it shows the value typed last, never an older one.
    void printsTheLastTyped(QWidget* form, const QString& text) {
        for (const Typed& t : m_typed) {
            if (t.form != form || !t.box || !t.box->text().contains(t.token)) continue;
            QWidget* control = controlOf(t.box);
            const QString index = vbctl::indexText(control);
            const QString field = form->objectName() + u'.' + control->objectName() + (index.isEmpty() ? QString() : u'(' + index + u')');
            if (text.contains(t.token)) {
                m_printedFields.insert(field);
                if (isDataField(control)) m_printable[form->objectName()].insert({control->objectName(), index});
            }
            else if (m_printedFields.contains(field))
                m_walk->fault(QStringLiteral("\"%1\" is in %2 but not in the print of every page").arg(t.token, field));
        }
    }
    // A burst of forms chosen by keys alone, as fast as the keys come: no
    // window is shown or hidden for it, the form chosen is in front in the
    // one window on the screen after each, and Alt+F opens File after all.
    QString switchBurst() {
        QWidget* window = carrier();
        if (!window || !window->isVisible()) return {};
        QApplication::setActiveWindow(window->window());
        QApplication::processEvents();
        test::WindowShowings showings;
        QStringList chosen;
        for (int n = 4 + m_walk->below(9); n > 0; --n) {
            const FormChoice& choice = m_walk->pick(formChoices());
            chosen << QLatin1String(choice.form);
            if (!selectByKeys(choice)) {
                m_walk->fault(QStringLiteral("the keys did not reach %1 in the menus").arg(QLatin1String(choice.caption)));
                break;
            }
            QWidget* form = activeForm();
            if (form) m_model.useForm(form->objectName());
            if (!form || form->objectName() != QLatin1String(choice.form)) {
                m_walk->fault(QStringLiteral("%1 is not the active form after it was chosen").arg(QLatin1String(choice.form)));
                break;
            }
            if (test::windowsOnScreen() != QStringList{form->window()->objectName()} || !form->window()->isActiveWindow())
                m_walk->fault(QStringLiteral("after %1 the windows on the screen are %2")
                                  .arg(QLatin1String(choice.form), test::windowsOnScreen().join(QStringLiteral(", "))));
        }
        if (!showings.seen.isEmpty())
            m_walk->fault(QStringLiteral("windows shown and hidden for switches: %1").arg(showings.seen.join(QStringLiteral(", "))));
        if (!altFOpensFile()) m_walk->fault(QStringLiteral("Alt+F opens no File menu after the burst"));
        return QStringLiteral("switch burst by keys: %1").arg(chosen.join(QStringLiteral(", ")));
    }
    QString exitWindow() {
        QWidget* window = carrier();
        if (!window) return {};
        const QString name = window->objectName();
        m_typedOn.clear();
        const QPointer<QMenu> menu = clickMenuItem(window, QStringLiteral("mnuFileExit"));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return QStringLiteral("File > Exit on %1").arg(name);
    }

    // ---- What the user entered --------------------------------------------------------
    // The control a box belongs to: the field around an inner box, or the box.
    static QWidget* controlOf(QLineEdit* box) {
        const QString parentType = vbctl::controlTypeName(box->parentWidget());
        return parentType == QLatin1String("ztText") || parentType == QLatin1String("ztTextRight") ? box->parentWidget()
                                                                                                     : box;
    }
    // A field stored with its form; the marks are modelled as marks.
    bool isDataField(QWidget* control) const {
        const QString n = control->objectName();
        return hub->SaveType(control) && n != QLatin1String("ztInsertText") && n != QLatin1String("txtXOs");
    }
    std::vector<test::EntryModel::Shown> shownOn(QWidget* form) const {
        std::vector<test::EntryModel::Shown> out;
        for (QWidget* c : vbctl::formControls(form))
            if (isDataField(c)) out.push_back({c->objectName(), vbctl::indexText(c), vbctl::valueText(c)});
        return out;
    }
    // The marks each page of a picture-fill form shows.
    std::map<int, test::EntryModel::PageMarks> marksFound(QWidget* form) const {
        std::map<int, test::EntryModel::PageMarks> out;
        if (!markedPage(form)) return out;
        for (int p = 0; p < pagesOf(form); ++p)
            for (QWidget* m : marksOn(form, p)) {
                if (m->objectName() == QLatin1String("ztInsertText"))
                    out[p].texts << vbctl::text(m);
                else
                    ++out[p].lines;
            }
        return out;
    }
    // The pages of a picture-fill form: the elements of its El1 array.
    static int pagesOf(QWidget* form) {
        int pages = 0;
        for (QWidget* page : form->findChildren<QWidget*>(QStringLiteral("El1")))
            pages = std::max(pages, page->property("Index").toInt() + 1);
        return pages;
    }
    // The fields of a form whose values its print carries: on a picture-fill
    // form every field standing on a page; on another form (whose page
    // texts say which page prints which field) those seen in a print of
    // every page.
    void learnPrintable(QWidget* form) {
        auto& fields = m_printable[form->objectName()];
        if (!pictureFill(form)) return;
        for (QWidget* c : vbctl::formControls(form))
            if (isDataField(c) && printsOnItsPage(c)) fields.insert({c->objectName(), vbctl::indexText(c)});
    }
    std::vector<std::pair<QString, QString>> printableOf(const QString& form) const {
        std::vector<std::pair<QString, QString>> out;
        if (const auto it = m_printable.find(form); it != m_printable.end()) out.assign(it->second.begin(), it->second.end());
        return out;
    }
    // A command the walk does not model: what it wrote into the fields of
    // the form in front is the program's; a command that put another
    // transaction in place leaves nothing of the model.
    QString unmodelled(const std::function<QString()>& run, const QRegularExpression& newTransaction = {}) {
        QPointer<QWidget> form = activeForm();
        m_typedOn.clear();
        const std::vector<test::EntryModel::Shown> before = form ? shownOn(form) : std::vector<test::EntryModel::Shown>{};
        const QString file = hub->OpenFile();
        m_keptByCancel = false;
        const QString did = run();
        const bool replaced = !newTransaction.pattern().isEmpty() && newTransaction.match(did).hasMatch() && !m_keptByCancel;
        if (hub->OpenFile() != file || replaced) {
            forgetAll();
            adoptFormsInFile(hub->DataCol());
            return did;
        }
        if (!form) return did;
        const std::vector<test::EntryModel::Shown> after = shownOn(form);
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i].text != after[i].text) m_model.forget(form->objectName(), after[i].field, after[i].index);
        return did;
    }
    // The forms a transaction read from a file holds are the user's own;
    // the marks on them the walk did not see placed.
    void adoptFormsInFile(const std::shared_ptr<Collection>& records) {
        for (const Collection::Entry& e : *records)
            if (const auto d = e.item.as<DataItem>(); d && IsHeaderRecordType(d->DataType)) {
                m_model.useForm(d->DataValue);
                m_marksUnknown.insert(d->DataValue);
            }
    }
    void forgetAll() {
        m_model.clear();
        m_typedOn.clear();
        m_marksUnknown.clear();
        m_typed.clear();
        m_strikeAt.clear();
        m_markIds.clear();
        m_lastActive.clear();
    }
    // After a switch of forms: every box of a modelled field on the form in
    // front shows the model's value.
    QString entriesHeld() {
        QWidget* form = activeForm();
        if (!form) return {};
        const QString name = form->objectName();
        if (!m_printable.contains(name)) learnPrintable(form);
        m_model.useForm(name);
        if (std::exchange(m_lastActive, name) == name) return {};
        return m_model.differences(QStringLiteral("after the switch to it"), name, shownOn(form)).join(QStringLiteral("; "));
    }

    // The menu item that chooses a form of the sample set on the window in
    // front, where the package in use offers it.
    MenuEntry* choiceOf(const FormChoice& c) const {
        QWidget* window = carrier();
        if (!window) return nullptr;
        for (MenuEntry* e : MenuModel::of(window)->entries())
            if (e->isClickable() && e->Caption() == QLatin1String(c.caption) && e->parentEntry() &&
                e->parentEntry()->Caption() == QLatin1String(c.menu) && e->action() && e->action()->isEnabled())
                return e;
        return nullptr;
    }
    QWidget* choose(const FormChoice& c) {
        MenuEntry* e = choiceOf(c);
        if (!e) return nullptr;
        e->action()->trigger();
        QApplication::processEvents();
        QWidget* form = activeForm();
        return form && form->objectName() == QLatin1String(c.form) ? form : nullptr;
    }
    const FormChoice* choiceFor(const QString& form) const {
        for (const FormChoice& c : formChoices())
            if (form == QLatin1String(c.form)) return &c;
        return nullptr;
    }

    // File > Save, then a fresh read of the file (File > New, File > Open):
    // every form the user chose gives the model back, values and marks, and
    // the file holds records of no other form but the program's own.
    QString saveAndReopen() {
        QWidget* window = carrier();
        if (!window || !activeForm()) return {};
        const QString where = QStringLiteral("after Save and reopen");
        if (hub->FileChanged()) {
            if (hub->OpenFile().toUpper() == hub->UntitledFileUC())
                test::scriptedUi().queueSaveFile({true, m_deals.filePath(QStringLiteral("Walk.") + TransactionExtensionUC), 1});
            hub->ClickMenuFile(window);
            MenuEntry* save = MenuModel::of(window)->entry(QStringLiteral("mnuFileSave"));
            if (!save || !save->action()->isEnabled()) {
                m_walk->fault(QStringLiteral("File > Save is not offered on a changed transaction"));
                return QStringLiteral("File > Save");
            }
            save->action()->trigger();
            QApplication::processEvents();
            test::scriptedUi().clear();
            if (hub->FileChanged()) {
                m_walk->fault(QStringLiteral("File > Save on %1 left the transaction unsaved").arg(activeForm() ? activeForm()->objectName() : QString()));
                return QStringLiteral("File > Save (not saved)");
            }
        }
        const QString path = hub->OpenFile();
        if (path.toUpper() == hub->UntitledFileUC() || !QFile::exists(path)) return QStringLiteral("File > Save (no file yet)");
        // A fresh read: File > Open of the file.
        m_typed.clear();
        m_strikeAt.clear();
        m_markIds.clear();
        test::scriptedUi().queueOpenFile({true, path, 1});
        MenuEntry* open = carrier() ? MenuModel::of(carrier())->entry(QStringLiteral("mnuFileOpen")) : nullptr;
        if (!open) {
            m_walk->fault(QStringLiteral("no File > Open to read the file again"));
            return QStringLiteral("File > Save");
        }
        open->action()->trigger();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        test::scriptedUi().clear();
        if (hub->OpenFile() != path) {
            m_walk->fault(QStringLiteral("%1 did not open again").arg(path));
            return QStringLiteral("File > Save, New, Open");
        }
        // The records read: of the forms chosen, each modelled field as typed last.
        QStringList faults, inFile;
        for (const Collection::Entry& e : *hub->DataCol()) {
            const auto d = e.item.as<DataItem>();
            if (!d) continue;
            const bool header = IsHeaderRecordType(d->DataType);
            const QString form = header ? d->DataValue : formdata::isFormRecordType(d->DataType) ? d->DataType : QString();
            if (form.isEmpty()) continue;
            if (!inFile.contains(form)) inFile << form;
            if (header) continue;
            faults += m_model.differences(QStringLiteral("in the file"), form, {{d->DataName, d->DataIndex, d->DataValue}});
        }
        QStringList program = m_windowsShown.values();
        program << formdata::kFileGroupForm << hub->StartUpForm();
        faults += m_model.formsNotChosen(QStringLiteral("in the file"), inFile, program);
        // Each form chosen, shown again.
        QStringList visited;
        for (const QString& name : m_model.formsUsed()) {
            const FormChoice* c = choiceFor(name);
            if (!c) continue;
            QWidget* form = choose(*c);
            if (!form) continue;
            visited << name;
            faults += m_model.differences(where, name, shownOn(form));
            if (!m_marksUnknown.contains(name)) faults += m_model.markDifferences(where, name, marksFound(form));
        }
        m_lastActive = activeForm() ? activeForm()->objectName() : QString();
        for (const QString& f : faults) m_walk->fault(f);
        QString did = QStringLiteral("File > Save, File > Open %1; shown again: %2").arg(QFileInfo(path).fileName(), visited.join(QStringLiteral(", ")));
        // A print of the file just read, which must leave it unchanged.
        if (faults.isEmpty() && m_walk->chance(40)) did += QStringLiteral("; ") + printByAPath();
        return did;
    }

    // A print by a path chosen at random, of a form the user chose: its own
    // File > Print, Transaction History's Go To Print Screen with another
    // form in front, and for a picture-fill form Print Several Forms with it
    // ticked or the group of the forms used. A print window prints, or shows
    // its Print Preview. The print's text carries every printable value the
    // model holds for the form.
    QString printByAPath() {
        std::vector<const EnteredForm*> forms;
        for (const EnteredForm& f : contractsForms())
            if (m_model.used(QLatin1String(f.form)) && choiceFor(QLatin1String(f.form)) && m_printable.contains(QLatin1String(f.form)))
                forms.push_back(&f);
        if (forms.empty()) return {};
        enum Path { Own, History, Several, Group };
        const Path path = m_walk->pick(std::vector<Path>{Own, History, Several, Group});
        if (path == Several || path == Group) std::erase_if(forms, [](const EnteredForm* f) { return !f->pictureFill; });
        if (forms.empty()) return {};
        // From the history, the Sample Contract half the time: its print
        // window serves Sample Group A too.
        const EnteredForm* contract = nullptr;
        for (const EnteredForm* f : forms)
            if (QLatin1String(f->form) == QLatin1String("frmSampleContract")) contract = f;
        const EnteredForm& f = path == History && contract && m_walk->chance(50) ? *contract : *m_walk->pick(forms);
        const QString name = QLatin1String(f.form);
        // The form in front: the form itself for its own print, else another.
        const FormChoice* front = choiceFor(name);
        if (path != Own) {
            std::vector<const FormChoice*> others;
            for (const FormChoice& c : formChoices())
                if (QLatin1String(c.form) != name && (path == History || QString::fromLatin1(c.form).endsWith(QLatin1String("PF"))))
                    others.push_back(&c);
            front = m_walk->pick(others);
        }
        if (!activeForm() || activeForm()->objectName() != QLatin1String(front->form)) {
            if (!choose(*front)) return QStringLiteral("print %1: %2 not chosen").arg(name, QLatin1String(front->caption));
            m_model.useForm(QLatin1String(front->form));
            if (const QString wrong = entriesHeld(); !wrong.isEmpty()) m_walk->fault(wrong);
        }
        const bool preview = m_walk->chance(50);
        const QString pathName = path == Own       ? QStringLiteral("File > Print")
                                 : path == History ? QStringLiteral("Transaction History, Go To Print Screen")
                                 : path == Several ? QStringLiteral("Print Several Forms")
                                                   : QStringLiteral("the group of the forms used");
        const bool changedBefore = hub->FileChanged();
        std::vector<printdoc::DocumentData> documents;
        QStringList pdfTexts, rows;
        bool listed = true, previewShown = true, reached = false, printed = false, historySeen = false;
        bool ticked = false;   // the print window's choices changed
        bool choicesHeld = false;   // the transaction held the print window's choices before
        bool inGroup = true;   // the group of the forms used holds the form
        QString printWindow;
        m_each = [&](QWidget* window) {
            if (window->objectName() == QLatin1String("dlgHistory")) {
                historySeen = true;
                rows = goToPrintScreenOf(window, QLatin1String(f.listedAs ? f.listedAs : f.caption));
                listed = rows.isEmpty();
                return;
            }
            if (auto* dialog = qobject_cast<frmSelectPrintPF*>(window)) {
                if (path == Group) {
                    const QList<QListWidgetItem*> found =
                        dialog->groupList()->findItems(QStringLiteral("All Forms Used in Current File"), Qt::MatchExactly);
                    if (found.isEmpty()) {
                        listed = false;
                        return;
                    }
                    dialog->selectGroupEntry(dialog->groupList()->row(found.front()));
                    inGroup = false;
                    FlexGridModel* grid = dialog->grid();
                    for (int r = 1; r < grid->rows(); ++r)
                        if (grid->text(r, frmSelectPrintPF::ColFormName) == name &&
                            grid->checkBox(r, frmSelectPrintPF::ColCheck) == FlexGridModel::CheckBox::Checked)
                            inGroup = true;
                } else {
                    FlexGridModel* grid = dialog->grid();
                    listed = false;
                    for (int r = 1; r < grid->rows(); ++r) {
                        if (grid->text(r, frmSelectPrintPF::ColFormName) != name) continue;
                        grid->setCheckBox(r, frmSelectPrintPF::ColCheck, r, frmSelectPrintPF::ColCheck,
                                          FlexGridModel::CheckBox::Checked);
                        emit dialog->gridView()->afterEdit(r, frmSelectPrintPF::ColCheck);
                        listed = true;
                    }
                    if (!listed) return;
                }
                dialog->findChild<QPushButton*>(QStringLiteral("cmdPrintSelectedForms"))->click();
                return;
            }
            if (auto* prt = qobject_cast<PrintDocument*>(objectOf(getByName(window, u"Prt").value))) {
                reached = true;
                // The PDF the preview makes, where the program says it made it.
                m_pdfMade.clear();
                if (auto* make = window->findChild<QPushButton*>(QStringLiteral("cmdCreatePDF")); make && make->isEnabled())
                    make->click();
                const QString file = std::exchange(m_pdfMade, {});
                if (!file.isEmpty() && QFile::exists(file)) {
                    for (int page = 1; page <= static_cast<int>(test::pdfPages(file).size()); ++page)
                        pdfTexts << test::pdfPageText(file, page);
                    QFile::remove(file);
                } else {
                    documents.push_back(prt->document());
                }
                if (auto* cancel = window->findChild<QPushButton*>(QStringLiteral("CancelButton"))) cancel->click();
                return;
            }
            auto* print = window->findChild<QPushButton*>(QStringLiteral("cmdPrint"));
            if (!print) return;
            // A FAR/BAR form's history opens from its print window, by the
            // window's own Transaction History.
            if (path == History && !historySeen) {
                if (MenuEntry* history = test::PreviewSweep::menuCommand(window, QStringLiteral("Transaction History -- Select Form to Edit or Print")))
                    history->action()->trigger();
                return;
            }
            reached = true;
            printWindow = window->objectName();
            choicesHeld = hub->FormInDataCol(printWindow);
            // Every page it offers, as a print of every page learnt what
            // prints; or, now and then, the pages ticked already.
            if (!print->isEnabled() || m_walk->chance(60))
                for (QCheckBox* page : window->findChildren<QCheckBox*>())
                    if (page->isVisibleTo(window) && page->isEnabled() && !page->isChecked()) {
                        page->setChecked(true);
                        ticked = true;
                    }
            QPushButton* show = window->findChild<QPushButton*>(QStringLiteral("cmdPrintPreview"));
            if (preview && show && show->isVisibleTo(window) && show->isEnabled()) {
                QPointer<QWidget> watch = window;
                show->click();
                QApplication::processEvents();
                PrintPreview* shown = nullptr;
                if (watch && window->isVisible())
                    for (PrintPreview* p : window->findChildren<PrintPreview*>())
                        if (p->isVisibleTo(window) && p->document() && p->document()->PageCount() > 0) shown = p;
                if (shown)
                    documents.push_back(shown->document()->document());
                else
                    previewShown = false;
                // The window as it was before the preview, for its way out.
                if (MenuEntry* hide = watch ? test::PreviewSweep::menuCommand(window, QStringLiteral("Hide Preview")) : nullptr)
                    hide->action()->trigger();
                return;
            }
            const size_t before = printers.output.documents.size();
            printed = print->isEnabled();
            if (printed) print->click();
            QApplication::processEvents();
            for (size_t d = before; d < printers.output.documents.size(); ++d) documents.push_back(printers.output.documents[d]);
        };
        QWidget* window = carrier();
        const QString item = path == Own       ? QStringLiteral("mnuFilePrint")
                             : path == History ? QString()
                                               : QStringLiteral("mnuFilePrintSeveral");
        MenuEntry* entry = nullptr;
        if (window) {
            if (item.isEmpty()) {
                for (MenuEntry* e : MenuModel::of(window)->entries())
                    if (e->isClickable() && e->Caption() == QLatin1String("Transaction History -- Select/Print Forms Used")) entry = e;
            } else {
                entry = MenuModel::of(window)->entry(item);
            }
        }
        const QString did = QStringLiteral("print %1 by %2 from %3%4")
                                .arg(name, pathName, QLatin1String(front->form), preview ? QStringLiteral(" (Print Preview)") : QString());
        if (!entry || !entry->action()->isEnabled()) {
            m_each = {};
            return did + QStringLiteral(": not offered");
        }
        entry->action()->trigger();
        QApplication::processEvents();
        m_each = {};
        // Set Transaction of the history may leave the group of the forms
        // used as the user ticked it.
        if (path == History) m_typedOn.clear();
        if (!listed) return did + QStringLiteral(": the form is not listed (%1)").arg(rows.join(QStringLiteral(", ")));
        // The group holds the forms edited on themselves (and those printed):
        // a form whose values all came from fields it shares with other forms
        // was never edited, and the group leaves it out.
        if (!inGroup) {
            if (m_typedOn.contains(name))
                m_walk->fault(QStringLiteral("%1: %2 was typed into, but the group leaves it out").arg(did, name));
            return did + QStringLiteral(": not in the group");
        }
        if (!previewShown) {
            m_walk->fault(QStringLiteral("%1: Print Preview of %2 showed no preview").arg(did, printWindow));
            return did;
        }
        if (!reached) {
            // The form's own File > Print always shows its print window or preview.
            if (path == Own) m_walk->fault(QStringLiteral("%1: no print window or preview came").arg(did));
            return did + QStringLiteral(": no print window came");
        }
        if (documents.empty() && pdfTexts.isEmpty()) {
            if (printed) m_walk->fault(QStringLiteral("%1: Print in %2 printed nothing").arg(did, printWindow));
            return did;
        }
        QString text = pdfTexts.join(u' ') + u' ';
        for (const printdoc::DocumentData& d : documents) text += pdfTextOf(d) + u' ';
        const QString printedBy = printWindow.isEmpty() ? did : did + QStringLiteral(" in ") + printWindow;
        for (const QString& wrong : m_model.missingFromPrint(printedBy, name, printableOf(name), text)) m_walk->fault(wrong);
        // Printing changes nothing the user entered: a saved transaction stays
        // unchanged unless the print window's choices were changed (Print
        // Several Forms keeps its groups with the file). A transaction that
        // never held the window's choices (one the program started with
        // after an Exit) takes them at the first Print: that is a change,
        // which a preview alone never makes.
        if ((path == Own || path == History) && !ticked && (choicesHeld || !printed) && !changedBefore && hub->FileChanged())
            m_walk->fault(QStringLiteral("%1: printing alone marked the transaction changed").arg(did));
        return did;
    }
    // A print's text as pdftotext reads it from the PDF the document makes,
    // written in this process's own folder: two walks run at once with one
    // build folder (two seeds side by side) would read each other's PDF
    // under a name of the test's.
    QString pdfTextOf(const printdoc::DocumentData& document) const {
        if (document.pages.empty()) return {};
        const QString pdf = m_prints.filePath(QStringLiteral("contracts-walk-print.pdf"));
        test::writeBytes(pdf, printdoc::renderPdf(document));
        return test::runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).simplified();
    }

    // ---- Invariants ---------------------------------------------------------------------
    // A window in front carries the menus; after an Exit the program starts again.
    QString running() {
        if (m_ends > 0) {
            const int ends = std::exchange(m_ends, 0);
            forgetAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (ends != 1) return QStringLiteral("the program ended %1 times").arg(ends);
            // The user starts it again.
            delete main.data();
            hub.reset();
            startProgram();
            openTheProgram();
            // The file the walk saved stays: what it holds is the user's.
            adoptFormsInFile(hub->DataCol());
            if (QFile::exists(hub->OpenFile())) {
                auto saved = std::make_shared<Collection>();
                bool cancel = false;
                hub->OpenToCol(hub->OpenFile(), cancel, saved);
                adoptFormsInFile(saved);
            }
        }
        QWidget* window = carrier();
        if (!window || !window->isVisible()) return QStringLiteral("no window carries the menus");
        return {};
    }
    QString typedHeld() {
        QStringList wrong;
        for (auto it = m_typed.begin(); it != m_typed.end();) {
            if (!it->form || !it->box) {
                it = m_typed.erase(it);
                continue;
            }
            if (it->form == activeForm() && !it->box->text().contains(it->token))
                wrong << QStringLiteral("%1 of %2 shows \"%3\", typed \"%4\"")
                             .arg(it->box->parentWidget()->objectName(), it->form->objectName(), it->box->text(), it->token);
            ++it;
        }
        return wrong.join(QStringLiteral("; "));
    }

    void openTheProgram() {
        hub->setMyAppTitle(QStringLiteral("Sample FarBar Print"));
        printwindows::registerFarBarWindows(*hub);
        hub->setIsExe(true);
        placeTheUntitledTransaction();
        hub->setOpenFile(m_deals.filePath(QStringLiteral("Walk.") + TransactionExtensionUC));
        PerUserSettings::instance().SaveSetting(hub->MyAppTitle(), "Options", "PdfLocation", "2");
        formswitch::showMainWindowAlone(*hub);
        QApplication::processEvents();
    }

    int walk(std::uint64_t seed, int steps) {
        offerFarBarWindows();
        offerThePictureFillSamples();
        // The rest of the program folder as the build installs it.
        const QDir built(test::buildOutDir() + QStringLiteral("/system"));
        for (const QString& file : built.entryList(QDir::Files))
            if (!QFile::exists(hub->ProgDir() + u'/' + file)) QFile::copy(built.filePath(file), hub->ProgDir() + u'/' + file);
        openTheProgram();
        // The fields the forms hold under a common name, as their default files list them.
        for (const QString& file : QDir(hub->ProgDir()).entryList({QStringLiteral("frm*.unt")}, QDir::Files)) {
            auto defaults = std::make_shared<Collection>();
            bool cancel = false;
            hub->AddToCol(hub->ProgDir() + u'/' + file, cancel, defaults);
            QStringList names;
            for (const Collection::Entry& e : *defaults)
                if (const auto d = e.item.as<DataItem>()) names << d->DataName;
            m_model.learnFields(names);
        }
        setEndProgramHandler([this] { ++m_ends; });
        SeededWalk w(seed);
        m_walk = &w;
        test::scriptedUi().setMsgBoxResponder([this](const UiCall& call) { return answerBox(call); });
        commandwindows::setModalShower([this](QObject* window) { answerWindow(window); });
        w.addAction(QStringLiteral("choose form"), 14, [this] { return chooseForm(); });
        w.addAction(QStringLiteral("type"), 30, [this] { return typeInField(); });
        w.addAction(QStringLiteral("tools"), 8, [this] { return unmodelled([this] { return tools(); }); });
        w.addAction(QStringLiteral("menu"), 4,
                    [this] {
                        // New and a recent file put another transaction (or the file as
                        // last saved) in place; Open asks for a file the walk does not give.
                        const QRegularExpression fresh(
                            QStringLiteral("^menu New$|\\.") + TransactionExtensionUC + QStringLiteral("\\b"),
                            QRegularExpression::CaseInsensitiveOption);
                        return unmodelled([this] { return menuCommand(); }, fresh);
                    });
        w.addAction(QStringLiteral("mark"), 10, [this] { return addMark(); });
        w.addAction(QStringLiteral("delete mark"), 8, [this] { return deleteMark(); });
        w.addAction(QStringLiteral("print"), 12, [this] { return print(); });
        w.addAction(QStringLiteral("exit"), 4, [this] { return exitWindow(); });
        w.addAction(QStringLiteral("print by a path"), 8, [this] { return printByAPath(); });
        w.addAction(QStringLiteral("save and reopen"), 5, [this] { return saveAndReopen(); });
        w.addAction(QStringLiteral("switch burst"), 4, [this] { return switchBurst(); });
        w.addCheck(QStringLiteral("running"), [this] { return running(); });
        w.addCheck(QStringLiteral("typed values"), [this] { return typedHeld(); });
        w.addCheck(QStringLiteral("entries"), [this] { return entriesHeld(); });
        const int faults = w.run(steps);
        for (const QString& f : w.faults()) ADD_FAILURE() << f.toStdString();
        test::scriptedUi().setMsgBoxResponder({});
        commandwindows::setModalShower({});
        setEndProgramHandler({});
        m_walk = nullptr;
        return faults;
    }

    QTemporaryDir m_deals;
    QTemporaryDir m_prints;   // the PDFs of prints the walk reads, for this process alone
    SeededWalk* m_walk = nullptr;
    std::function<void(QWidget*)> m_handler;
    QString m_pdfMade;
    QSet<QString> m_printedFields;   // form.field seen in a print of every page
    std::vector<Typed> m_typed;
    std::map<QWidget*, double> m_strikeAt;
    int m_ends = 0;
    bool m_keptByCancel = false;   // "File Changed Warning" answered Cancel in this step
    // What the user entered, and what the walk knows of the forms around it.
    test::EntryModel m_model;
    QString m_lastActive;                          // the form in front after the last step
    std::map<QString, std::set<std::pair<QString, QString>>> m_printable;   // form: (field, index)
    std::map<QWidget*, int> m_markIds;            // a mark placed: its number in the model
    QSet<QString> m_windowsShown;                  // the program's own windows, whose choices it stores
    QSet<QString> m_marksUnknown;                  // forms read from a file with marks the walk did not place
    // Forms typed into on themselves since the transaction was last replaced,
    // reverted or saved by a command the walk does not follow: the group of
    // the forms used must hold each of them.
    QSet<QString> m_typedOn;
    std::function<void(QWidget*)> m_each;          // run on every window shown while set
};

// Typing into the Sample Note's office-use box (kept off the page by its
// "noprint" Tag) takes every key without an error box: the Tag is no
// paragraph rule to measure.
TEST_F(ContractsWalk, TypingInTheSampleNotesOfficeUseBoxTakesEveryKey) {
    offerFarBarWindows();
    offerThePictureFillSamples();
    openTheProgram();
    MenuEntry* note = nullptr;
    for (MenuEntry* e : MenuModel::of(carrier())->entries())
        if (e->Caption() == QLatin1String("Sample Note") && e->isClickable()) note = e;
    ASSERT_NE(note, nullptr);
    note->action()->trigger();
    QApplication::processEvents();
    QWidget* form = activeForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->objectName(), QLatin1String("frmSampleNotePF"));
    auto* office = form->findChild<QLineEdit*>(QStringLiteral("txtOfficeUse"));
    ASSERT_NE(office, nullptr);
    QApplication::setActiveWindow(form->window());
    office->setFocus();
    QTest::keyClicks(office, QStringLiteral("Filed 3p"));
    QApplication::processEvents();
    EXPECT_EQ(office->text(), QStringLiteral("Filed 3p"));
    const QStringList boxes = boxesShown();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// One walk per seed, each in a program of its own.
class ContractsWalkSeeds : public ContractsWalk, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(ContractsWalkSeeds, EveryWindowRunsHasAWayOutAndPrintsWhatItShows) {
    EXPECT_EQ(walk(GetParam(), SeededWalk::steps(60)), 0);
}

INSTANTIATE_TEST_SUITE_P(ContractsWalk, ContractsWalkSeeds, ::testing::ValuesIn(SeededWalk::seeds({3, 29, 83})));

}  // namespace
}  // namespace brindle
