// Typesets the Markdown user guide into the help document ayuda.pdf: A4, the program's own
// faces, page numbers at the foot. Usage: linderia_helppdf GUIDE.md OUTPUT.pdf
#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <cstdio>

namespace {

constexpr int kResolution = 300;    // dots per inch of the PDF's page space
constexpr double kMarginMm = 20.0;  // page margins
constexpr double kFooterMm = 10.0;  // room for the page number below the text

QString readGuide(const QString& path, bool& ok)
{
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly | QIODevice::Text);
    return ok ? QString::fromUtf8(file.readAll()) : QString();
}

// Lays the document out page by page on the writer and numbers the pages.
bool typeset(QTextDocument& document, QPdfWriter& writer)
{
    const QRectF page = writer.pageLayout().paintRectPixels(kResolution);
    const qreal footer = kFooterMm / 25.4 * kResolution;
    const QSizeF body(page.width(), page.height() - footer);
    document.setPageSize(body);

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.translate(0, -i * body.height());
        document.drawContents(&painter, QRectF(0, i * body.height(), body.width(), body.height()));
        painter.restore();
        painter.setFont(document.defaultFont());
        painter.drawText(QRectF(0, body.height(), body.width(), footer), Qt::AlignCenter,
                         QStringLiteral("Linderia · Ayuda · %1 / %2").arg(i + 1).arg(pages));
    }
    return painter.end();
}

}  // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s GUIDE.md OUTPUT.pdf\n", argv[0]);
        return 2;
    }
    bool ok = false;
    const QString guide = readGuide(QString::fromLocal8Bit(argv[1]), ok);
    if (!ok) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setResolution(kResolution);
    writer.setTitle(QStringLiteral("Linderia: guía de uso"));
    writer.setCreator(QStringLiteral("Linderia"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));

    QTextDocument document;
    // Points are meant for the page: the layout measures with the writer's resolution.
    document.documentLayout()->setPaintDevice(&writer);
    QFont body;
    body.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    body.setPointSizeF(10);
    // Unhinted metrics: the layout is measured for the page, not for a screen grid.
    body.setHintingPreference(QFont::PreferNoHinting);
    document.setDefaultFont(body);
    document.setDocumentMargin(0);
    document.setMarkdown(guide);

    if (!typeset(document, writer)) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
