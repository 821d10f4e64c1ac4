#pragma once
// clsPOS: a print position of the statement's print windows (the row cursor
// `yPos` and the column cursor `xPos`). It is set absolutely, moved by
// distances, and read back with the distance travelled since the last
// absolute setting multiplied by its expansion factor, so a whole form can
// be squeezed below the point where it began while its top stays in place.
// Handed to the print document in place of a coordinate, the document reads
// its `Value`.
//
// The raw position and the expansion may also hold an object (as the
// callers may assign one): reading then gives that object back unchanged.
#include <QObject>
#include <QVariant>

namespace brindle::ledra {

class clsPOS : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant Value READ Value WRITE setValue)
    Q_PROPERTY(QVariant Expansion READ Expansion WRITE setExpansion)
    Q_PROPERTY(double PosStart READ PosStart)

public:
    explicit clsPOS(QObject* parent = nullptr);

    // The raw position becomes `Amount`; the starting point stays, so the
    // new position is still expanded from it.
    Q_INVOKABLE void GoToPos(double Amount);
    // The raw position advances by `Amount`.
    Q_INVOKABLE void Move(double Amount);

    // A number sets both the starting point and the raw position; an object
    // becomes the raw position.
    void setValue(const QVariant& vData);
    // PosStart + Expansion x (raw - PosStart); the object when one is held.
    QVariant Value() const;
    // The value as a number (an object held counts as raw position 0).
    double value() const;

    void setExpansion(const QVariant& factor);
    // The object when one was assigned; else 1 for a factor below 0.1
    // (unset and 0 included), else the factor.
    QVariant Expansion() const;

    double PosStart() const { return m_posStart; }

private:
    double expansionFactor() const;

    double m_posStart = 0;
    QVariant m_raw;        // a number, or an object; invalid = 0
    QVariant m_expansion;  // a number, or an object; invalid = unset
};

}  // namespace brindle::ledra
