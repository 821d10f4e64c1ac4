#include "host/print/dlgHistory.h"

#include "host/data/HistoryOrder.h"
#include "host/data/Records.h"
#include "host/commands/FormRegistry.h"
#include "host/commands/PrintWindowMark.h"
#include "host/hub/FormSubs.h"
#include "host/hub/PicFillContract.h"
#include "host/print/UnseenPrintForm.h"
#include "platform/controls/VbControls.h"
#include "platform/core/VbError.h"
#include "platform/dispatch/CallByName.h"
#include "platform/ui/UiServices.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace brindle {
namespace {

const QString kFormRecordType = QStringLiteral("formname");

// The first "formname" record whose title is `title` (both compared exactly).
const DataItem* formRecordTitled(const Collection& col, const QString& title) {
    for (const Collection::Entry& e : col) {
        const auto* item = e.item.peek<DataItem>();
        if (item && item->DataType == kFormRecordType && item->DataName == title) return item;
    }
    return nullptr;
}

}  // namespace

bool dlgHistory::listsRecord(const QString& dataType, const QString& dataValue) {
    return historyorder::listsRecord(dataType, dataValue);
}

dlgHistory::dlgHistory(FormSubs& hub, QWidget* parent) : QDialog(parent), m_hub(hub) {
    setObjectName(QStringLiteral("dlgHistory"));
    setWindowTitle(QStringLiteral("Transaction History"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint);
    auto* outer = new QVBoxLayout(this);
    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    auto* pictureLayout = new QVBoxLayout(picture);
    auto* frame = new QGroupBox(QStringLiteral("Highlight a form, then click a button below."), picture);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* frameLayout = new QVBoxLayout(frame);
    m_list = new QListWidget(frame);
    m_list->setObjectName(QStringLiteral("lstFormsUsed"));
    frameLayout->addWidget(m_list);
    auto* buttons = new QHBoxLayout;
    const char* const captions[] = {"Edit", "Go To Print Screen", "Remove Form"};
    for (qint16 i = 0; i < 3; ++i) {
        auto* button = new QPushButton(QString::fromLatin1(captions[i]), frame);
        button->setObjectName(QStringLiteral("cmdSelectForm"));
        button->setProperty("Index", i);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { cmdSelectForm_Click(i); });
        buttons->addWidget(button);
    }
    frameLayout->addLayout(buttons);
    pictureLayout->addWidget(frame);
    outer->addWidget(picture);
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &dlgHistory::cmdCancel_Click);
    outer->addWidget(cancel, 0, Qt::AlignRight);

    // The forms used, in the order the transaction recorded them when they
    // were first listed: a row for each record of a form's use.
    for (const QString& form : historyorder::arrangeRows(*m_hub.DataCol()))
        for (const Collection::Entry& e : *m_hub.DataCol()) {
            const auto* item = e.item.peek<DataItem>();
            if (item && item->DataValue == form && listsRecord(item->DataType, item->DataValue))
                m_list->addItem(item->DataName);
        }
    if (m_list->count() > 0) m_list->setCurrentRow(0);
    m_listCount = static_cast<qint16>(std::min(m_list->count(), 32767));

    adjustSize();
    setFixedSize(sizeHint());
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(width() / 2, height() / 2));
}

void dlgHistory::cmdCancel_Click() { done(QDialog::Rejected); }

void dlgHistory::cmdSelectForm_Click(qint16 Index) {
    try {
        carryOut(Index);
    } catch (...) {
        showFormNotLocated();
    }
}

void dlgHistory::showFormNotLocated() {
    MsgBox(QStringLiteral("The program was unable to locate the form you chose"), vbExclamation,
           QStringLiteral("Error"));
}

void dlgHistory::carryOut(qint16 index) {
    // 1. The chosen row's form. A row without its record, or (for Edit and
    // Go To Print Screen) a form that cannot be had, is told in one box and
    // the dialog stays open for another choice.
    const QListWidgetItem* row = m_list->currentItem();
    const DataItem* record = row ? formRecordTitled(*m_hub.DataCol(), row->text()) : nullptr;
    if (!record) {
        showFormNotLocated();
        return;
    }
    const QString formName = record->DataValue;
    QWidget* form = nullptr;
    const QWidget* active = m_hub.pubActiveForm();
    const bool editsTheActiveForm = index == 0 && active && formName == active->objectName();
    if ((index == 0 && !editsTheActiveForm) || index == 1) {
        form = FormIfAvailable(m_hub, formName);
        if (!form) {
            showFormNotLocated();
            return;
        }
    }
    // 2. The dialog goes.
    done(QDialog::Accepted);
    // 3. Remove Form: its first record of use; its fields stay. The
    // transaction has changed, so closing it asks to save.
    if (index == 2) {
        int position = 0;
        for (const Collection::Entry& e : *m_hub.DataCol()) {
            ++position;
            const auto* item = e.item.peek<DataItem>();
            if (item && item->DataType == kFormRecordType && item->DataValue == formName) {
                m_hub.DataCol()->RemoveAt(position);
                m_hub.setFileChanged(true);
                return;
            }
        }
        return;
    }
    if (index != 0 && index != 1) return;
    // 4. A print window the dialog was opened from closes first (it is
    // deleted once its own modal loop has returned).
    if (auto* caller = qobject_cast<QWidget*>(m_currentForm.data());
        caller && caller->objectName().contains(QLatin1String("Print"))) {
        vbctl::unloadForm(caller);
        m_currentForm = nullptr;
    }
    if (index == 0) {
        // 5. Edit: that form becomes the active one.
        QWidget* current = m_hub.pubActiveForm();
        if (!current) raiseVb(vberr::ObjectNotSet);
        if (formName == current->objectName()) return;
        QVariant oldForm = QVariant::fromValue(current);
        QVariant newForm = QVariant::fromValue(form);
        m_hub.SelectForm(oldForm, newForm, QString());
        return;
    }
    // 6. Go To Print Screen. A picture-fill form draws its own controls: one
    // that is not the active form is filled from the transaction first, so
    // that its print window shows what was entered, and goes afterwards.
    UnseenPrintForm unseen(m_hub);
    if (picfill::formFlag(form, u"PicFillForm")) {
        form = unseen.load(formName);
        if (!form) return;   // it has told the user
    }
    QObject* printWindow = objectOf(getRequired(form, u"PrinterForm"));
    if (!printWindow) raiseVb(vberr::ObjectNotSet);
    // The window serves the form chosen here, not the form in front: the
    // built-in addendum in front would have the FAR/BAR window offer only
    // the addendum's pages.
    const QPointer<QObject> window(printWindow);
    printWindow->setProperty(printwindows::kPrintedFormMark, QVariant::fromValue<QObject*>(form));
    try {
        m_hub.LoadPrintSelectionForm(printWindow);
    } catch (...) {
        if (window) window->setProperty(printwindows::kPrintedFormMark, QVariant());
        throw;
    }
    if (window) window->setProperty(printwindows::kPrintedFormMark, QVariant());
}

}  // namespace brindle

#include "moc_dlgHistory.cpp"
