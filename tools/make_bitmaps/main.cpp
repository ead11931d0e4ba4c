// make_bitmaps OUTPUT_FOLDER: draws every bitmap of the catalog and writes it as OUTPUT_FOLDER/<id>.png.
// The build runs it; changing a picture means changing the code that draws it.
#include "resources/bitmaps.h"
#include "tools/make_bitmaps/art.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bitmaps OUTPUT_FOLDER\n");
        return 2;
    }
    QGuiApplication application(argc, argv); // text drawing needs the font database
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make_bitmaps: cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (const tagBitmapEntry& entry : g_BitmapCatalog) {
        const QImage image = art::DrawBitmap(entry.nId, entry.nWidth, entry.nHeight);
        if (image.isNull() || image.width() != entry.nWidth || image.height() != entry.nHeight) {
            std::fprintf(stderr, "make_bitmaps: no drawing of %dx%d for bitmap %d\n", entry.nWidth,
                         entry.nHeight, entry.nId);
            ++failures;
            continue;
        }
        const QString path = QDir(folder).filePath(QString::number(entry.nId) + ".png");
        // Written beside and renamed, so an interrupted run never leaves half a file behind.
        const QString partial = path + ".part";
        QFile::remove(partial);
        const bool saved = image.convertToFormat(QImage::Format_RGB888).save(partial, "PNG");
        if (!saved || (QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(partial, path)) {
            QFile::remove(partial);
            std::fprintf(stderr, "make_bitmaps: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
