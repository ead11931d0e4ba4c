// make_bitmaps OUTPUT_FOLDER: draws every bitmap of the artwork table and writes it as
// OUTPUT_FOLDER/<id>.png. The build runs it; changing a picture means changing the code that draws it.
// make_bitmaps --preview OUTPUT_FOLDER: writes every page and panel with its controls drawn on it, and
// the panels three times enlarged, for a person to look at.
#include "tools/make_bitmaps/art.h"
#include "tools/make_bitmaps/artwork_table.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <cstring>

// Under ThreadSanitizer: Qt writes PNGs with threads of its own pool, joined through its own
// (uninstrumented) synchronisation, so the pool's writes look unordered. Only what Qt's libraries do
// themselves is left out; a report fails the build that runs this program.
extern "C" const char* __tsan_default_suppressions();
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libQt6Gui.so\n"
           "called_from_lib:libQt6Core.so\n";
}

namespace {

// Written beside and renamed, so an interrupted run never leaves half a file behind.
bool SavePng(const QImage& image, const QString& path) {
    const QString partial = path + ".part";
    QFile::remove(partial);
    // Only the icon has see-through pixels of its own; the others use light grey for that.
    const QImage::Format format = image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB888;
    const bool saved = image.convertToFormat(format).save(partial, "PNG");
    if (!saved || (QFile::exists(path) && !QFile::remove(path)) || !QFile::rename(partial, path)) {
        QFile::remove(partial);
        std::fprintf(stderr, "make_bitmaps: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

int DrawAll(const QDir& folder) {
    int failures = 0;
    for (const art::ArtEntry& entry : art::ArtworkTable()) {
        const QImage image = art::DrawBitmap(entry);
        if (image.isNull() || image.width() != entry.width || image.height() != entry.height) {
            std::fprintf(stderr, "make_bitmaps: no drawing of %dx%d for bitmap %d\n", entry.width,
                         entry.height, entry.id);
            ++failures;
            continue;
        }
        failures += SavePng(image, folder.filePath(QString::number(entry.id) + ".png")) ? 0 : 1;
    }
    return failures;
}

int DrawPreviews(const QDir& folder) {
    int failures = 0;
    for (const art::ArtEntry& entry : art::ArtworkTable()) {
        if (entry.texts.empty() && entry.controls.empty()) {
            continue;
        }
        const QString name = QString("%1_%2").arg(entry.id).arg(QString(entry.name).replace(' ', '_'));
        const QImage preview = art::DrawPreview(entry);
        failures += SavePng(preview, folder.filePath("preview_" + name + ".png")) ? 0 : 1;
        if (entry.panels.empty()) {
            const QImage zoomed =
                preview.scaled(preview.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation);
            failures += SavePng(zoomed, folder.filePath("zoom_" + name + ".png")) ? 0 : 1;
        }
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    const bool preview = argc == 3 && std::strcmp(argv[1], "--preview") == 0;
    if (argc != 2 && !preview) {
        std::fprintf(stderr, "usage: make_bitmaps [--preview] OUTPUT_FOLDER\n");
        return 2;
    }
    QGuiApplication application(argc, argv); // text drawing needs the font database
    const QString path = QString::fromLocal8Bit(argv[argc - 1]);
    if (!QDir().mkpath(path)) {
        std::fprintf(stderr, "make_bitmaps: cannot create %s\n", qPrintable(path));
        return 1;
    }
    const int failures = preview ? DrawPreviews(QDir(path)) : DrawAll(QDir(path));
    return failures == 0 ? 0 : 1;
}
