#include "statement/shell/clsScreens.h"

#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"
#include "statement/fields/Module1.h"

#include <QWidget>
#include <array>

namespace brindle::ledra {
namespace {

struct ScreenRow {
    const char* form;
    qint16 startPic;
    qint16 lastPic;
};

constexpr std::array<ScreenRow, 6> kScreenRows = {{
    {"frmHud1", 0, 2},
    {"frmHud1B", 3, 4},
    {"frmHud1P2", 5, 6},
    {"frmHud1P2C", 7, 7},
    {"frmHud1P2B", 8, 9},
    {"frmHud1P2D", 10, 10},
}};

QString screenFormNameOf(const QWidget* form) {
    if (!form) raiseVb(vberr::ObjectNotSet);
    return form->objectName();
}

}  // namespace

const clsScreen& clsScreens::screen(const QString& formName) const {
    const auto s = ScreensCol.Item(formName).as<clsScreen>();
    if (!s) raiseVb(vberr::TypeMismatch);
    return *s;
}

qint16 clsScreens::FirstPic(const QString& formName) const { return screen(formName).StartPic; }
qint16 clsScreens::FirstPic(const QWidget* form) const { return FirstPic(screenFormNameOf(form)); }
qint16 clsScreens::LastPic(const QString& formName) const { return screen(formName).LastPic; }
qint16 clsScreens::LastPic(const QWidget* form) const { return LastPic(screenFormNameOf(form)); }

bool clsScreens::PicInForm(qint16 SelectedPic, const QWidget* form) const {
    const clsScreen& s = screen(screenFormNameOf(form));
    return s.StartPic <= SelectedPic && SelectedPic <= s.LastPic;
}

QString clsScreens::PickedFormName(qint16 SelectedPic) const {
    int step = 1;
    try {
        for (const Collection::Entry& e : ScreensCol) {
            step = 2;
            const auto s = e.item.as<clsScreen>();
            if (s && s->StartPic <= SelectedPic && SelectedPic <= s->LastPic) return s->ScreenFormName;
        }
    } catch (...) {
        const VbFailure f = currentVbFailure();
        ledra::MsgBox(systemErrorText(QStringLiteral("PFN"), f) + QStringLiteral(" Line: ") + QString::number(step),
                      vbCritical, QStringLiteral("Error"));
    }
    return {};
}

void clsScreens::InitializeScreens() {
    CurrentPic = 0;
    ScreensCol.Clear();
    for (const ScreenRow& row : kScreenRows) {
        auto s = std::make_shared<clsScreen>();
        s->ScreenFormName = QString::fromLatin1(row.form);
        s->StartPic = row.startPic;
        s->LastPic = row.lastPic;
        ScreensCol.Add(s, s->ScreenFormName);
    }
}

clsScreens& screens() {
    LibraryGlobals& g = Module1();
    if (!g.Screens) {
        g.Screens = std::make_shared<clsScreens>();
        g.Screens->InitializeScreens();
    }
    return *g.Screens;
}

}  // namespace brindle::ledra
