#include "platform/qt/qt_chart_links.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace nocta {

namespace {

QVariant Argument(const BusArgument& argument) {
    return std::visit(
        [](const auto& value) -> QVariant {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>)
                return QString::fromStdString(value);
            else
                return QVariant::fromValue(value);
        },
        argument);
}

// Runs events until `finished` is emitted by `sender` or `limitMs` pass; false on the limit.
template <typename Sender, typename Signal>
bool WaitFor(Sender* sender, Signal finished, int limitMs) {
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(sender, finished, &loop, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &loop, [&loop, &timedOut] {
        timedOut = true;
        loop.quit();
    });
    limit.start(limitMs);
    loop.exec();
    return !timedOut;
}

}  // namespace

BusReply QtChartLinks::CallBus(const std::string& service, const std::string& path, const std::string& interface,
                               const BusCall& call, int limitMs) {
    BusReply out;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        out.errorName = "org.freedesktop.DBus.Error.NoServer";
        out.error = "no D-Bus session bus";
        return out;
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(QString::fromStdString(service), QString::fromStdString(path),
                                       QString::fromStdString(interface), QString::fromStdString(call.method));
    QList<QVariant> arguments;
    for (const BusArgument& argument : call.arguments) arguments << Argument(argument);
    message.setArguments(arguments);
    QDBusPendingCall pending = bus.asyncCall(message, limitMs);
    QDBusPendingCallWatcher watcher(pending);
    if (!pending.isFinished()) WaitFor(&watcher, &QDBusPendingCallWatcher::finished, limitMs + 1000);
    if (!pending.isFinished()) {
        out.errorName = "org.freedesktop.DBus.Error.NoReply";
        out.error = "no reply within the time limit";
        return out;
    }
    QDBusMessage reply = pending.reply();
    if (reply.type() == QDBusMessage::ErrorMessage) {
        out.errorName = reply.errorName().toStdString();
        out.error = reply.errorMessage().toStdString();
        return out;
    }
    out.ok = true;
    if (!reply.arguments().isEmpty()) {
        const QVariant& value = reply.arguments().first();
        if (value.typeId() == QMetaType::Bool)
            out.value = value.toBool() ? "true" : "false";
        else if (value.typeId() == QMetaType::QStringList)
            out.value = value.toStringList().join('\n').toStdString();
        else
            out.value = value.toString().toStdString();
    }
    return out;
}

bool QtChartLinks::BusNameOwned(const std::string& service) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return false;
    QDBusReply<bool> reply = bus.interface()->isServiceRegistered(QString::fromStdString(service));
    return reply.isValid() && reply.value();
}

QNetworkAccessManager* QtChartLinks::Network() {
    if (!network_) {
        network_ = std::make_unique<QNetworkAccessManager>();
        // The programs listen on this machine: a desktop proxy must not see these requests.
        network_->setProxy(QNetworkProxy::NoProxy);
    }
    return network_.get();
}

HttpReply QtChartLinks::Wait(QNetworkReply* reply, int limitMs) {
    HttpReply out;
    if (!reply->isFinished() && !WaitFor(reply, &QNetworkReply::finished, limitMs)) {
        reply->abort();
        out.timedOut = true;
        out.error = "no answer within the time limit";
        reply->deleteLater();
        return out;
    }
    out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    out.body = reply->readAll().toStdString();
    if (reply->error() == QNetworkReply::ConnectionRefusedError) out.refused = true;
    if (reply->error() != QNetworkReply::NoError && out.status == 0) out.error = reply->errorString().toStdString();
    reply->deleteLater();
    return out;
}

HttpReply QtChartLinks::HttpGet(int port, const std::string& path, int limitMs) {
    QNetworkRequest request(QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(QString::fromStdString(path))));
    return Wait(Network()->get(request), limitMs);
}

HttpReply QtChartLinks::HttpPost(int port, const std::string& path, const std::string& form, int limitMs) {
    QNetworkRequest request(QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(QString::fromStdString(path))));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    return Wait(Network()->post(request, QByteArray::fromStdString(form)), limitMs);
}

}  // namespace nocta
