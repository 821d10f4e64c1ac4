#pragma once
// The entry class of the statement library: the one object the program
// makes in the library. It holds nothing of its own; the host and the forms
// it hands out are the library's globals (Module1.h).
#include <QObject>
#include <QString>
#include <QWidget>

namespace brindle::ledra {

class clsAForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString ModuleVersion READ ModuleVersion)
    Q_PROPERTY(QWidget* frmHud1Object READ frmHud1Object)
    Q_PROPERTY(QWidget* frmHud1BObject READ frmHud1BObject)
    Q_PROPERTY(QWidget* frmHud1P2Object READ frmHud1P2Object)
    Q_PROPERTY(QWidget* frmHud1P2BObject READ frmHud1P2BObject)
    Q_PROPERTY(QWidget* frmHud1P2CObject READ frmHud1P2CObject)
    Q_PROPERTY(QWidget* frmHud1P2DObject READ frmHud1P2DObject)
    Q_PROPERTY(QObject* MyMod READ MyMod WRITE setMyMod)

public:
    explicit clsAForm(QObject* parent = nullptr);

    // "Hud Forms" and the library's major.minor.revision; reading it makes
    // "Hud Forms" the title of the library's untitled message boxes.
    QString ModuleVersion() const;

    // Each returns the same window until its DestroyHud member, then a new one.
    QWidget* frmHud1Object() const;
    QWidget* frmHud1BObject() const;
    QWidget* frmHud1P2Object() const;
    QWidget* frmHud1P2BObject() const;
    QWidget* frmHud1P2CObject() const;
    QWidget* frmHud1P2DObject() const;

    // The host's hub, set by the host before it asks for any form.
    QObject* MyMod() const;
    void setMyMod(QObject* host);

    // Each drops the library's reference to one statement form; errors are ignored.
    Q_INVOKABLE void DestroyHud1();
    Q_INVOKABLE void DestroyHud1B();
    Q_INVOKABLE void DestroyHud1P2();
    Q_INVOKABLE void DestroyHud1P2C();
    Q_INVOKABLE void DestroyHud1P2D();
    Q_INVOKABLE void DestroyHud1P2B();

    // True when a form of exactly that name (letter case counts) is loaded in the library.
    Q_INVOKABLE bool IsLoaded(const QString& MyFormName) const;
};

}  // namespace brindle::ledra
