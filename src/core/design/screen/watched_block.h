#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

namespace tavrik {

class Container;
class WatchScope;

// A part of a screen's body that follows providers of its own: the content is built by the
// given function, which watches what it reads through the scope it is handed, and is built
// again (alone; the rest of the body stays as it is) whenever one of those changes.
class WatchedBlock : public QWidget
{
    Q_OBJECT
public:
    using Build = std::function<QWidget *(WatchScope &scope)>;

    WatchedBlock(Container &container, Build build, QWidget *parent = nullptr);

    QWidget *content() const { return m_content; }

private:
    void render();

    Build m_build;
    WatchScope *m_scope;
    QPointer<QWidget> m_content;
};

} // namespace tavrik
