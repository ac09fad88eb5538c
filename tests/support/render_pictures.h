#pragma once

#include <QDir>
#include <QImage>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace tavrik::test {

// Whether pictures are kept in this run: TAVRIK_RENDER_DIR names the folder they go to.
inline bool keepingPictures()
{
    return !qEnvironmentVariable("TAVRIK_RENDER_DIR").isEmpty();
}

// Keeps `<name>.png` for people to look at, in the folder TAVRIK_RENDER_DIR names (made when
// missing). An ordinary run has no such folder and writes nothing, so no test leaves files
// behind outside its own temporary folder.
inline void keepPicture(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("TAVRIK_RENDER_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!image.save(path))
        ADD_FAILURE() << "could not write " << path.toStdString();
}

// The widget as it is drawn now; grabbed only when the picture is kept.
inline void keepPicture(const QWidget *widget, const QString &name)
{
    if (!keepingPictures())
        return;
    // Grabbing draws the widget again and changes nothing of it; Qt only declares it non-const.
    keepPicture(const_cast<QWidget *>(widget)->grab().toImage(), name);
}

} // namespace tavrik::test
