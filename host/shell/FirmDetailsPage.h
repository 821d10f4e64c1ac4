#pragma once
// The "Firm details" page of "Set User Preferences": the six texts contract
// pages print for the user's firm, kept per user under the program's
// application title (each package its own):
//
//   Data/FirmName                  the field inpFirmName of any page
//   UserDetails/BrokerName         "ui" brokername (with the association
//   UserDetails/AssociationName      name when the FAR wording is on)
//   UserDetails/Address1 .. 3      "ui" addr1 .. addr3
//
// As every preference, a text takes effect as soon as it is entered: when
// its box is left, Enter is pressed, or the page is hidden (another tab, the
// dialog closing). Only a changed text is written; a write the store refuses
// is told in a box and the box keeps what was typed.
#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace brindle {

class FirmDetailsPage : public QWidget {
    Q_OBJECT

public:
    // The settings are read under appTitle.
    FirmDetailsPage(const QString& appTitle, QWidget* parent = nullptr);
    // Stores what a box still being typed in holds.
    ~FirmDetailsPage() override;

    // The tab's caption.
    static QString caption();

    // The boxes, named after their settings' keys ("txtFirmName",
    // "txtBrokerName", "txtAssociationName", "txtAddress1" .. "txtAddress3").
    QLineEdit* box(const QString& key) const;

    // Writes every text that differs from the stored one.
    void store();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    struct Field {
        QString section;
        QString key;
        QLineEdit* box = nullptr;
        QString stored;
    };
    void storeField(Field& field);

    QString m_appTitle;
    QList<Field> m_fields;
};

}  // namespace brindle
