#include "host/shell/FirmDetailsPage.h"

#include "platform/controls/BoxKind.h"
#include "platform/core/VbError.h"
#include "platform/settings/PerUserSettings.h"
#include "platform/ui/UiServices.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace brindle {

namespace {

struct FieldRow {
    const char* section;
    const char* key;
    const char* label;
};

constexpr FieldRow kRows[] = {
    {"Data", "FirmName", "Firm name:"},
    {"UserDetails", "BrokerName", "Broker name:"},
    {"UserDetails", "AssociationName", "Association name:"},
    {"UserDetails", "Address1", "Address line 1:"},
    {"UserDetails", "Address2", "Address line 2:"},
    {"UserDetails", "Address3", "Address line 3:"},
};

}  // namespace

QString FirmDetailsPage::caption() { return QStringLiteral("Firm details"); }

FirmDetailsPage::FirmDetailsPage(const QString& appTitle, QWidget* parent) : QWidget(parent), m_appTitle(appTitle) {
    setObjectName(QStringLiteral("picFirmDetails"));
    auto* outer = new QVBoxLayout(this);
    auto* intro = new QLabel(QStringLiteral("Contract pages print these details of your firm. Each change is kept "
                                            "as soon as you leave its box."),
                             this);
    intro->setObjectName(QStringLiteral("lblFirmDetails"));
    intro->setWordWrap(true);
    outer->addWidget(intro);
    auto* form = new QFormLayout();
    outer->addLayout(form);
    outer->addStretch();

    for (const FieldRow& row : kRows) {
        Field field;
        field.section = QString::fromLatin1(row.section);
        field.key = QString::fromLatin1(row.key);
        field.box = new QLineEdit(this);
        field.box->setObjectName(QStringLiteral("txt") + field.key);
        // A firm's names, licence numbers and addresses.
        vbctl::declareBoxKind(field.box, vbctl::BoxKind::Text);
        field.stored = PerUserSettings::instance().GetSetting(m_appTitle, field.section, field.key, QString());
        field.box->setText(field.stored);
        auto* label = new QLabel(QString::fromLatin1(row.label), this);
        label->setBuddy(field.box);
        form->addRow(label, field.box);
        m_fields << field;
    }
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        connect(m_fields[i].box, &QLineEdit::editingFinished, this, [this, i] { storeField(m_fields[i]); });
}

FirmDetailsPage::~FirmDetailsPage() {
    // The boxes go after the page's own members, and the one with the
    // focus says it was left as it goes: it must not reach a page that is
    // gone. What it holds is stored here instead.
    for (const Field& f : m_fields) disconnect(f.box, nullptr, this, nullptr);
    store();
}

QLineEdit* FirmDetailsPage::box(const QString& key) const {
    for (const Field& f : m_fields)
        if (f.box->objectName() == key) return f.box;
    return nullptr;
}

void FirmDetailsPage::store() {
    for (Field& f : m_fields) storeField(f);
}

void FirmDetailsPage::storeField(Field& field) {
    const QString text = field.box->text();
    if (text == field.stored) return;
    try {
        PerUserSettings::instance().SaveSetting(m_appTitle, field.section, field.key, text);
        field.stored = text;
    } catch (const VbError& e) {
        // The box keeps the text: the next chance to store it tries again.
        ui().msgBox(QStringLiteral("The program was unable to save your firm details.\r\n\r\n") + e.description() +
                        QStringLiteral(" Error Number: ") + QString::number(e.number()),
                    vbExclamation, QStringLiteral("Error"));
    }
}

void FirmDetailsPage::hideEvent(QHideEvent* event) {
    store();
    QWidget::hideEvent(event);
}

}  // namespace brindle

#include "moc_FirmDetailsPage.cpp"
