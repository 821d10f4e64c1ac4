// The interface's own bodies, kept apart from the Qt implementation so that
// builds without the widget stack (the fuzz targets) can link them.
#include "platform/ui/UiServices.h"

namespace brindle {

namespace {
QString& titleStore() {
    static QString t = QStringLiteral("Corvane Brindle");
    return t;
}
}  // namespace

QString applicationTitle() { return titleStore(); }
void setApplicationTitle(const QString& title) { titleStore() = title; }

UiServices::~UiServices() = default;

PageSetupAnswer UiServices::pageSetupDialog(const PageSetupRequest& request) {
    PageSetupAnswer answer;
    answer.paperSize = request.paperSize;
    answer.orientation = request.orientation;
    return answer;
}

}  // namespace brindle
