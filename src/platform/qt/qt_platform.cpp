#include "platform/qt/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include "app/program_options.h"
#include "platform/posix/posix_desktop.h"

namespace nocta {

namespace {

// A box takes the colours of the window it is shown over (the scheme's), not the desktop's.
void InScheme(QDialog* box, const QWidget* parent) {
    if (parent) box->setPalette(parent->window()->palette());
}

}  // namespace

std::unique_ptr<QInputDialog> MakeInputBox(const std::string& prompt, const std::string& title,
                                           const std::string& defaultText, QWidget* parent) {
    auto dialog = std::make_unique<QInputDialog>(parent);
    dialog->setWindowTitle(title.empty() ? QStringLiteral("NOCTA+S") : QString::fromStdString(title));
    dialog->setLabelText(QString::fromStdString(prompt));
    dialog->setTextValue(QString::fromStdString(defaultText));
    InScheme(dialog.get(), parent);
    return dialog;
}

std::unique_ptr<QMessageBox> MakeMessageBox(const std::string& text, MessageButtons buttons, const std::string& title,
                                            QWidget* parent) {
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(title.empty() ? QStringLiteral("NOCTA+S") : QString::fromStdString(title));
    box->setText(QString::fromStdString(text));
    // No icon: the desktop theme's icons are drawn in colours night vision cannot reach.
    box->setIcon(QMessageBox::NoIcon);
    InScheme(box.get(), parent);
    switch (buttons) {
        case MessageButtons::Ok: box->setStandardButtons(QMessageBox::Ok); break;
        case MessageButtons::OkCancel: box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MessageButtons::YesNo: box->setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MessageButtons::YesNoDefaultNo:
            box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            box->setDefaultButton(QMessageBox::No);
            box->setEscapeButton(QMessageBox::No);
            break;
    }
    return box;
}

std::string QtDialogs::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    if (quiet_ && quiet_()) return "";
    if (render_) render_();
    auto dialog = MakeInputBox(prompt, title, defaultText, Owner());
    if (dialog->exec() != QDialog::Accepted) return "";
    return dialog->textValue().toStdString();
}

MessageAnswer QtDialogs::MessageBox(const std::string& text, MessageButtons buttons, const std::string& title) {
    if (quiet_ && quiet_()) {
        WriteText(stderr, "nocta: " + text + "\n");
        if (buttons == MessageButtons::YesNo || buttons == MessageButtons::YesNoDefaultNo) return MessageAnswer::No;
        if (buttons == MessageButtons::OkCancel) return MessageAnswer::Cancel;
        return MessageAnswer::Ok;
    }
    if (render_) render_();
    auto box = MakeMessageBox(text, buttons, title, Owner());
    switch (box->exec()) {
        case QMessageBox::Cancel: return MessageAnswer::Cancel;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: return MessageAnswer::Ok;
    }
}

QWidget* QtDialogs::Owner() const {
    QWidget* active = QApplication::activeWindow();
    return active ? active : mainWindow_;
}

void QtDialogs::Beep() { QApplication::beep(); }

void QtDesktop::ClipboardClear() { QApplication::clipboard()->clear(); }

void QtDesktop::ClipboardSetText(const std::string& text) {
    QApplication::clipboard()->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

bool QtDesktop::OpenDocument(const std::string& pathOrUrl) {
    QString target = QString::fromStdString(pathOrUrl);
    QUrl url = QFileInfo::exists(target) ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath()) : QUrl(target);
    // xdg-open says by its exit code when the desktop has no program for the file
    // (the toolkit's own call only reports that xdg-open started). A viewer that
    // is still starting after a moment counts as opened.
    const QString opener = QStandardPaths::findExecutable("xdg-open");
    if (opener.isEmpty()) return QDesktopServices::openUrl(url);
    auto* process = new QProcess(qApp);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start(opener, {url.toString()});
    if (!process->waitForStarted(3000)) {
        process->deleteLater();
        return false;
    }
    if (!process->waitForFinished(3000)) return true;  // still starting the viewer
    return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
}

bool QtDesktop::StartProgram(const std::string& program, const std::vector<std::string>& arguments,
                             const std::string& workingDirectory) {
    return SpawnProgram(program, arguments, workingDirectory);
}

std::string QtDesktop::DesktopFolder() { return XdgDesktopFolder(); }

std::string QtDesktop::ProgramIcon() { return LauncherIcon(); }

std::string QtDesktop::Environment(const std::string& name) { return GetEnvironment(name); }

void QtEventPump::DoEvents() {
    // Progress texts show while a conversation or a scan runs; a few repaints a second are enough.
    qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (render_ && now - lastRenderMs_ >= 100) {
        lastRenderMs_ = now;
        render_();
    }
    QCoreApplication::processEvents();
    sincePump_.start();
    questionsSinceClockRead_ = 0;
}

bool QtEventPump::Due() {
    constexpr qint64 kPumpIntervalMs = 20;
    // A Save Matches walk asks once a record, well under a microsecond apart:
    // the clock is read every few dozen questions.
    constexpr int kQuestionsPerClockRead = 32;
    if (!sincePump_.isValid()) return true;
    if (++questionsSinceClockRead_ < kQuestionsPerClockRead) return false;
    questionsSinceClockRead_ = 0;
    return sincePump_.elapsed() >= kPumpIntervalMs;
}

void QtEventPump::Sleep(int milliseconds) {
    if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
}

QtRefreshTimer::QtRefreshTimer(int intervalMs) { timer_.setInterval(intervalMs); }

}  // namespace nocta
