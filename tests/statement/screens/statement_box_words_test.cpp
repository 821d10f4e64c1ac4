// Every box of every statement screen says on the status line, in words,
// what it takes as the keyboard comes to it: the parties and numbers of the
// general tab, the lines of page 1, the charges of page 2 and section 1500
// with their amounts paid outside closing and who paid them, in the HUD-1
// and the HUD-1A layout. Never nothing, and never the name the code finds
// the box by ("B1501", "LD704", "Settlement Agent").
#include "ClosingSteps.h"

#include "platform/controls/MaskEdBox.h"
#include "platform/controls/VbControls.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "statement/screens/PocCombo.h"

#include <QRegularExpression>

namespace brindle::ledra {
namespace {

class StatementBoxWords : public ClosingUse {
protected:
    // A box the user types into or chooses from: a text box, a date, who
    // paid an amount outside closing.
    static bool isBox(QWidget* c) {
        return qobject_cast<ZtTextControlBase*>(c) || qobject_cast<MaskEdBox*>(c) || qobject_cast<PocCombo*>(c);
    }
    static QWidget* keysOf(QWidget* box) {
        if (auto* zt = qobject_cast<ZtTextControlBase*>(box)) return zt->txtTextBox();
        if (auto* date = qobject_cast<MaskEdBox*>(box)) return date->editBox();
        return box;
    }
    static QString nameOf(QWidget* box) {
        QString n = box->objectName();
        const QString index = vbctl::indexText(box);
        if (!index.isEmpty()) n += QLatin1Char('(') + index + QLatin1Char(')');
        return n;
    }
    // What the status line says is no words: nothing, the box's field name,
    // a line's code or another name from the code.
    static bool noWords(const QString& said, const QString& ztName) {
        static const QRegularExpression lineCode(QStringLiteral("^(LD|[LBS])\\d+$"));
        const QString text = said.trimmed();
        return text.isEmpty() || text == ztName.trimmed() || lineCode.match(text).hasMatch() ||
               test::isCodeName(text);
    }

    // The tab clicked, then Tab from the first box of its page to each next
    // one while the keyboard stays on the page, then a click into each box
    // Tab did not reach: what the status line said of each box that lacks
    // words, and the number of boxes heard.
    int walk(int tab, const QString& where, QStringList& noWordsSaid) {
        StatementForm* form = clickTab(tab);
        if (!form) return 0;
        QWidget* page = form->picOptions(form->CurrentPic());
        QList<QWidget*> boxes;
        for (QWidget* c : vbctl::formControls(form))
            if (isBox(c) && page->isAncestorOf(c) && c->isVisibleTo(form) && c->isEnabled()) boxes << c;
        if (boxes.isEmpty()) return 0;
        QSet<QWidget*> heard;
        const auto hear = [&](QWidget* box) {
            heard.insert(box);
            const QString said = form->elStatus()->Caption();
            const QString ztName = getOptional(box, u"ztName").value.toString();
            if (noWords(said, ztName))
                noWordsSaid << where + QStringLiteral(": ") + nameOf(box) +
                                   (ztName.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(ztName)) +
                                   QStringLiteral(" says \"") + said + QLatin1Char('"');
        };
        // The box with the keyboard, as a box of the page.
        const auto boxWithKeys = [page]() -> QWidget* {
            QWidget* at = QApplication::focusWidget();
            while (at && at->parentWidget() != page) at = at->parentWidget();
            return at;
        };
        keysOf(boxes.first())->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        if (QWidget* first = boxWithKeys()) hear(first);
        for (qsizetype steps = 0; steps < 2 * boxes.size(); ++steps) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            if (active() != form) break;
            QWidget* box = boxWithKeys();
            if (!box || heard.contains(box)) break;
            if (isBox(box)) hear(box);
        }
        for (QWidget* box : boxes) {
            if (heard.contains(box) || active() != form || !box->isVisibleTo(form)) continue;
            keysOf(box)->setFocus(Qt::MouseFocusReason);
            QApplication::processEvents();
            if (boxWithKeys() == box) hear(box);
        }
        return int(heard.size());
    }
};

TEST_F(StatementBoxWords, EveryBoxOfEveryScreenSaysInWordsWhatItTakes) {
    ASSERT_NO_FATAL_FAILURE(startOnLines100());
    QStringList noWordsSaid;
    for (const char* layout : {"HUD-1", "HUD-1A"}) {
        SCOPED_TRACE(layout);
        const bool hud1A = QLatin1String(layout) == QLatin1String("HUD-1A");
        if (hud1A) ASSERT_NO_FATAL_FAILURE(toHud1A());
        const int tabs = active()->tabStrip()->count();
        ASSERT_EQ(tabs, 11);
        int heard = 0;
        for (int tab = 1; tab <= tabs; ++tab) {
            const QString where = QString::fromLatin1(layout) + QStringLiteral(" tab ") + QString::number(tab);
            const int onTab = walk(tab, where, noWordsSaid);
            // A HUD-1A has no use for the pages of the seller's lines: their
            // boxes are shut.
            if (!hud1A) EXPECT_GT(onTab, 0) << where.toStdString();
            heard += onTab;
        }
        EXPECT_GT(heard, 0);
    }
    EXPECT_TRUE(noWordsSaid.isEmpty()) << noWordsSaid.size() << " boxes:\n"
                                       << noWordsSaid.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(test::scriptedUi().boxes().isEmpty()) << test::shownBoxes();
}

}  // namespace
}  // namespace brindle::ledra
