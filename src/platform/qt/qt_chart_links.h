// D-Bus and HTTP for the planetarium programs over Qt: QtDBus on the session bus,
// QNetworkAccessManager to 127.0.0.1. A call waits in a local event loop, so the
// windows keep painting and answering while a program is slow to reply.
#pragma once

#include <QNetworkAccessManager>

#include <memory>

#include "state/chart_links.h"

namespace nocta {

class QtChartLinks : public ChartLinks {
public:
    BusReply CallBus(const std::string& service, const std::string& path, const std::string& interface,
                     const BusCall& call, int limitMs) override;
    bool BusNameOwned(const std::string& service) override;
    HttpReply HttpGet(int port, const std::string& path, int limitMs) override;
    HttpReply HttpPost(int port, const std::string& path, const std::string& form, int limitMs) override;

private:
    HttpReply Wait(class QNetworkReply* reply, int limitMs);
    QNetworkAccessManager* Network();
    std::unique_ptr<QNetworkAccessManager> network_;
};

}  // namespace nocta
