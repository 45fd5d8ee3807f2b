#include "platform/gui/MJDesktopClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QObject>

namespace
{
constexpr const char* RtfMimeType = "text/rtf";
}

struct MJDesktopClipboard::Impl
{
    QClipboard* clipboard = nullptr;
    // Whose changes to listen to ends with this object.
    QObject context;
    unsigned foreignChanges = 0;
    unsigned taken = 0;
};

MJDesktopClipboard::MJDesktopClipboard() : m_impl(std::make_unique<Impl>())
{
    Impl& impl = *m_impl;
    impl.clipboard = QGuiApplication::clipboard();
    if (!impl.clipboard)
        return;
    if (!impl.clipboard->ownsClipboard())
        impl.foreignChanges = 1;
    Impl* self = &impl;
    QObject::connect(impl.clipboard, &QClipboard::dataChanged, &impl.context,
                     [self]()
                     {
                         // Our own publishing changes it too; only other programs count.
                         if (!self->clipboard->ownsClipboard())
                             ++self->foreignChanges;
                     });
}

MJDesktopClipboard::~MJDesktopClipboard() = default;

void MJDesktopClipboard::Publish(const MJClipboardText& content)
{
    Impl& impl = *m_impl;
    if (!impl.clipboard)
        return;
    // An empty set of data rather than clear(): clearing gives the clipboard
    // up, which would read as another program's change.
    auto* data = new QMimeData();
    if (content.text)
        data->setText(QString::fromStdString(*content.text));
    if (content.rtf)
        data->setData(RtfMimeType, QByteArray::fromStdString(*content.rtf));
    impl.clipboard->setMimeData(data);
    impl.taken = impl.foreignChanges;
}

bool MJDesktopClipboard::TakeForeign(MJClipboardText& content)
{
    Impl& impl = *m_impl;
    if (!impl.clipboard || impl.taken == impl.foreignChanges)
        return false;
    impl.taken = impl.foreignChanges;
    content = MJClipboardText();
    const QMimeData* data = impl.clipboard->mimeData();
    if (!data)
        return true;
    if (data->hasText())
        content.text = data->text().toStdString();
    if (data->hasFormat(RtfMimeType))
        content.rtf = data->data(RtfMimeType).toStdString();
    return true;
}
