#include "host/texttools/clsClause.h"

#include "platform/core/CrLf.h"
#include "platform/core/VbError.h"
#include "platform/ui/UiServices.h"

namespace brindle {

CollectionPtr clsClause::GetMemberNames() {
    try {
        auto names = std::make_shared<Collection>();
        for (const QString& name : {QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("ClauseType")})
            names->Add(name, name);
        return names;
    } catch (...) {
        const VbFailure f = currentVbFailure();
        MsgBox(QStringLiteral("Error GMN") + kCrLf + kCrLf + f.description + QStringLiteral(" Number: ") +
                   QString::number(f.number) + QStringLiteral(" Line: 1"),
               vbExclamation, QStringLiteral("Error GMN"));
        return nullptr;
    }
}

std::shared_ptr<QObject> clsCreateclsClause::GetNewObject() { return std::make_shared<clsClause>(); }

}  // namespace brindle

#include "moc_clsClause.cpp"
