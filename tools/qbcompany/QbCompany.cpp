// qbcompany: makes and inspects the local QuickBooks company file, and names
// it in the program's settings.
//
//   qbcompany create FILE
//   qbcompany add-account FILE NAME TYPE [OPENING]   (OPENING as 1234.56)
//   qbcompany accounts|names|transactions|check FILE
//   qbcompany use FILE [--title TITLE]
//
// Every command but create opens the file read-write, so that a batch cut
// short by a killed program is rolled back before anything is read.
#include "host/menus/FarMenus.h"
#include "platform/core/VbError.h"
#include "platform/quickbooks/LocalCompanyFile.h"
#include "platform/quickbooks/QbXml.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

using brindle::qb::LocalCompanyFile;

QTextStream& qbOut() {
    static QTextStream out(stdout);
    return out;
}

int qbUsage() {
    QTextStream(stderr) << "usage:\n"
                           "  qbcompany create FILE\n"
                           "  qbcompany add-account FILE NAME TYPE [OPENING]\n"
                           "  qbcompany accounts|names|transactions|check FILE\n"
                           "  qbcompany use FILE [--title TITLE]\n"
                           "account types: "
                        << LocalCompanyFile::accountTypes().join(QLatin1String(", ")) << '\n';
    return 2;
}

int qbRun(const QStringList& args) {
    if (args.size() < 2) return qbUsage();
    const QString& command = args[0];
    const QString path = QFileInfo(args[1]).absoluteFilePath();
    if (command == QLatin1String("create")) {
        if (args.size() != 2) return qbUsage();
        LocalCompanyFile::create(path);
        qbOut() << "created " << path << '\n';
        return 0;
    }
    LocalCompanyFile file(path);
    file.OpenConnection(QStringLiteral("qbcompany"));
    file.BeginSession();
    if (command == QLatin1String("add-account")) {
        if (args.size() < 4 || args.size() > 5) return qbUsage();
        const auto opening = args.size() == 5 ? brindle::qb::decimalToCents(args[4]) : std::optional<std::int64_t>(0);
        if (!opening) {
            QTextStream(stderr) << "not an amount: " << args[4] << '\n';
            return 2;
        }
        file.addAccount(args[2], args[3], *opening);
    } else if (command == QLatin1String("accounts") && args.size() == 2) {
        for (const LocalCompanyFile::Account& a : file.accounts())
            qbOut() << a.name << '\t' << a.type << "\topening " << brindle::qb::centsToDecimal(a.openingCents)
                    << "\tbalance " << brindle::qb::centsToDecimal(a.balanceCents) << '\n';
    } else if (command == QLatin1String("names") && args.size() == 2) {
        for (const LocalCompanyFile::Name& n : file.names()) qbOut() << n.name << '\t' << n.kind << '\n';
    } else if (command == QLatin1String("transactions") && args.size() == 2) {
        for (const LocalCompanyFile::Transaction& t : file.transactions()) {
            qbOut() << t.txnId << '\t' << t.kind << '\t' << t.date << '\t' << t.bank << '\t' << t.payee << '\t'
                    << brindle::qb::centsToDecimal(t.totalCents) << "\tbatch "
                    << (t.batch.isEmpty() ? QStringLiteral("-") : t.batch) << '\t' << t.memo << '\n';
            for (const LocalCompanyFile::Line& l : t.lines)
                qbOut() << "    " << l.account << '\t' << l.entity << '\t' << brindle::qb::centsToDecimal(l.amountCents)
                        << '\t' << l.memo << '\n';
        }
    } else if (command == QLatin1String("check") && args.size() == 2) {
        const QString result = file.integrityCheck();
        qbOut() << result << '\n';
        return result == QLatin1String("ok") ? 0 : 1;
    } else if (command == QLatin1String("use")) {
        QString title = QString::fromLatin1(brindle::menus::SettlementTitle);
        if (args.size() == 4 && args[2] == QLatin1String("--title"))
            title = args[3];
        else if (args.size() != 2)
            return qbUsage();
        LocalCompanyFile::setConfiguredPath(title, path);
        qbOut() << title << ": Preferences/QuickBooksCompanyFile = " << path << '\n';
    } else {
        return qbUsage();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return qbRun(app.arguments().mid(1));
    } catch (const brindle::VbError& e) {
        QTextStream(stderr) << "qbcompany: " << e.description() << " (" << e.number() << ")\n";
        return 1;
    }
}
