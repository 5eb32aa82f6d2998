#pragma once
// This instance's end of the channel between instances: a local socket in the private
// directory, answering one request per connection.

#include <QObject>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "shell/instance_requests.h"

class QLocalServer;
class QLocalSocket;

namespace kelm {

class InstanceServer final : public QObject {
    Q_OBJECT
public:
    using RegisteredScripts = std::function<std::vector<RegisteredScript>()>;

    // readLimit: how long a connection may take to deliver its request.
    InstanceServer(InstanceHost& host, Platform& platform, RegisteredScripts scripts,
                   std::chrono::milliseconds readLimit, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens in directory (which must be private already); false, said on standard error,
    // when it cannot.
    bool listen(const std::string& directory);
    const std::string& socketPath() const { return m_socketPath; }

private:
    void acceptConnections();
    void serve(QLocalSocket& socket);
    void received(QLocalSocket& socket, std::string& bytes);

    InstanceHost& m_host;
    Platform& m_platform;
    RegisteredScripts m_scripts;
    std::chrono::milliseconds m_readLimit;
    QLocalServer* m_server = nullptr;
    std::string m_socketPath;
};

}  // namespace kelm
