#include "host/MemoWidget.h"

#include "host/QtLook.h"
#include "host/StandInFont.h"
#include "toolkit/Form.h"

#include <QPalette>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QStringList>

namespace bamso::host {

namespace {
QString textOf(const kit::Memo& memo)
{
    QStringList lines;
    for (const std::string& line : memo.lines())
        lines << QString::fromStdString(line);
    return lines.join(QLatin1Char('\n'));
}
} // namespace

MemoWidget::MemoWidget(kit::Memo& memo, QWidget* parent) : QPlainTextEdit(parent), memo_(memo)
{
    setObjectName(QString::fromStdString(memo.name()));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab moves on to the next control, as in any dialog's text box: the
    // keyboard is never trapped here, and the text gets no tab characters.
    setTabChangesFocus(true);
    // Named by its window: the words in it are the window's message.
    setAccessibleName(QString::fromStdString(memo.form().caption()));
    // The old text box wrote almost up to its border.
    document()->setDocumentMargin(1);
    setFont(toQFont(kit::Font{}));
    QPalette pal = palette();
    pal.setColor(QPalette::Base, toQColor(memo.background()));
    setPalette(pal);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!syncing_)
            memo_.setText(toPlainText().toStdString());
    });
    sync();
}

void MemoWidget::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    memo_.form().setFocus(&memo_);
}

void MemoWidget::sync()
{
    setGeometry(memo_.left(), memo_.top(), memo_.width(), memo_.height());
    setVisible(memo_.visible());
    const QString text = textOf(memo_);
    if (text != toPlainText()) {
        syncing_ = true;
        setPlainText(text);
        keepOldLineSpacing();
        syncing_ = false;
    }
}

void MemoWidget::keepOldLineSpacing()
{
    // The box was sized for the old font's lines; the stand-in's own spacing
    // may differ by a pixel, which over five lines decides whether the last
    // one shows.
    QTextBlockFormat lines;
    lines.setLineHeight(kOldLineSpacing, QTextBlockFormat::FixedHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(lines);
}

} // namespace bamso::host
