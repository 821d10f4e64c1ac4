#include "statement/shell/Module1.h"

#include "host/hub/HostContract.h"
#include "platform/dispatch/CallByName.h"
#include "platform/resizer/ElasticOne.h"
#include "platform/ui/UiServices.h"

#include <QVBoxLayout>

namespace brindle::ledra {

LibraryGlobals& Module1() {
    static LibraryGlobals globals;
    return globals;
}

QWidget* statementForm(StatementForm which) {
    QPointer<QWidget>& ref = Module1().forms[static_cast<size_t>(which)];
    if (!ref) {
        auto* form = new StatementPage();
        const QString name = QString::fromLatin1(kStatementFormNames[static_cast<size_t>(which)]);
        form->setObjectName(name);
        form->setWindowTitle(name);
        ref = form;
        // Laid out for the design screen, the page is fitted to this one as
        // it loads.
        if (QObject* host = Module1().Host.data()) callOptional(host, u"FormSizer", {QVariant::fromValue<QWidget*>(form)});
    }
    return ref;
}

StatementPage::StatementPage(QWidget* parent) : QWidget(parent) {
    // Twips at the design screen's 15 per pixel.
    resize(static_cast<int>(kDesignWidth / 15), static_cast<int>(kDesignHeight / 15));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* elastic = new ElasticOne(this);
    elastic->setObjectName(QStringLiteral("ElasticOne1"));
    elastic->setFreezeElastics(true);
    elastic->setAutoSizeChildren(ElasticOne::AutoSizeProportional);
    layout->addWidget(elastic);
}

void StatementPage::Preprocess() {
    if (auto* host = dynamic_cast<HostContract*>(Module1().Host.data())) host->LoadControlsFromCol(this);
}

void dropStatementForm(StatementForm which) {
    QPointer<QWidget>& ref = Module1().forms[static_cast<size_t>(which)];
    QWidget* form = ref;
    ref = nullptr;
    if (form) form->deleteLater();
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    return brindle::MsgBox(prompt, style, title.isEmpty() ? Module1().messageTitle : title);
}

}  // namespace brindle::ledra
