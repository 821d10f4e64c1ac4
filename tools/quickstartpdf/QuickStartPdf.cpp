// Writes the settlement edition's quick-start guide, the PDF Help > Helpful
// Tips opens, from its help page:
//   QuickStartPdf <quickstart.html> <hudquickstart.pdf>
// The page's body from its heading on is laid out on letter pages; its
// navigation links, which lead nowhere on paper, are left out. The PDF is
// written whole or not at all.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: QuickStartPdf <page.html> <out.pdf>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString html = QString::fromUtf8(source.readAll());
    const qsizetype heading = html.indexOf(QLatin1String("<h1"));
    const qsizetype end = html.indexOf(QLatin1String("</body>"));
    if (heading < 0 || end < heading) {
        std::fprintf(stderr, "%s has no heading\n", argv[1]);
        return 1;
    }
    html = QStringLiteral("<html><body>") + html.mid(heading, end - heading) + QStringLiteral("</body></html>");

    const QString target = QString::fromLocal8Bit(argv[2]);
    const QString temporary = target + QStringLiteral(".part");
    {
        QPdfWriter writer(temporary);
        writer.setTitle(QStringLiteral("Corvane Brindle Quick Start"));
        writer.setCreator(QStringLiteral("Corvane Brindle"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(54, 54, 54, 54)));
        QTextDocument document;
        document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 11));
        document.setHtml(html);
        document.print(&writer);
    }
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        QFile::remove(temporary);
        return 1;
    }
    return 0;
}
