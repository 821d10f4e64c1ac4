#pragma once
// The proportional resizer container of the forms and dialogs (type name
// "ElasticOne"). It keeps each child's design rectangle in twips and, while
// it is not frozen, places every child at that rectangle times the ratio of
// its own current size to its design size whenever it is resized. Children
// are always placed from their design values, so resizing up and back ends
// exactly where it started. Fonts are left alone: the form sizer is what
// enlarges small fonts on large screens.
//
// Design values: the container's design size is the one given with
// setDesignSize, else its size at the first of these moments: it is
// unfrozen, it is told to resize its children, or it receives its first
// resize (the size before that resize). A child's design rectangle is the
// one given with setDesignRect, else its rectangle at that moment (a child
// added after the container has been laid out is taken back to the design
// scale). A container sized while its window is still hidden receives no
// resize until it is shown, so forms built hidden give their design size.
#include <QFrame>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <vector>

namespace brindle {

class ElasticOne : public QFrame {
    Q_OBJECT
    Q_CLASSINFO("VbTypeName", "ElasticOne")
    // While True the container does no layout at all.
    Q_PROPERTY(bool FreezeElastics READ FreezeElastics WRITE setFreezeElastics)
    // 0: resizing the container does not move its children; any other value
    // (AutoSizeProportional): proportional layout.
    Q_PROPERTY(int AutoSizeChildren READ AutoSizeChildren WRITE setAutoSizeChildren)
    // The switch for resizing the children: writing True lays them out for
    // the current size at once (unless frozen). Reads back what was written.
    Q_PROPERTY(bool ResizeChildren READ ResizeChildren WRITE setResizeChildren)
    // Text shown in the container's top left corner ("" shows none): the
    // title of a captioned frame, or the line of a status strip.
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    // Where the container is docked in its form: 0 not docked (placed by its
    // own rectangle), else the edge it fills (1 top, 2 bottom, 3 left,
    // 4 right). Forms lay docked containers out themselves; the value tells
    // what kind of container it is.
    Q_PROPERTY(int Align READ Align WRITE setAlign)

public:
    enum AutoSize { AutoSizeOff = 0, AutoSizeProportional = 1 };

    explicit ElasticOne(QWidget* parent = nullptr);
    ~ElasticOne() override;

    bool FreezeElastics() const { return m_freeze; }
    void setFreezeElastics(bool value);
    int AutoSizeChildren() const { return m_autoSize; }
    void setAutoSizeChildren(int value) { m_autoSize = value; }
    bool ResizeChildren() const { return m_resizeChildren; }
    void setResizeChildren(bool value);
    QString Caption() const { return m_caption; }
    void setCaption(const QString& value);
    int Align() const { return m_align; }
    void setAlign(int value) { m_align = value; }

    // Gives the container its design size in twips and sizes it to it.
    // Children already recorded keep their design rectangles. designSize()
    // is empty while unknown.
    void setDesignSize(const QSizeF& twips);
    QSizeF designSize() const { return m_designSize; }
    // A child's design rectangle in twips; the child is placed for the
    // container's current size at once (unless frozen).
    void setDesignRect(QWidget* child, const QRectF& twips);
    // The child's recorded design rectangle; an empty rectangle when none.
    QRectF designRect(const QWidget* child) const;

signals:
    void Click();
    // A click at a point of the container, in twips from its top left corner.
    void ClickAt(double X, double Y);
    // Every key the container receives: the key's code and the state of
    // Shift (1), Ctrl (2) and Alt (4).
    void KeyDown(int KeyCode, int Shift);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Child {
        QPointer<QWidget> widget;
        QRectF design;
    };

    // Records the design size (from `containerPixels` when still unknown)
    // and the design rectangles of children not yet recorded.
    void captureDesign(const QSize& containerPixels);
    void layoutChildren();
    Child* find(const QWidget* child);
    const Child* find(const QWidget* child) const;

    bool m_freeze = false;
    int m_autoSize = AutoSizeProportional;
    bool m_resizeChildren = false;
    QString m_caption;
    int m_align = 0;
    QSizeF m_designSize;
    // The size, in twips, that the children's current rectangles belong to.
    QSizeF m_laidOutSize;
    std::vector<Child> m_children;
};

}  // namespace brindle
