#include "api/client/ZazorClient.h"

#include "api/client/Json.h"

namespace zazor_client_modules {

struct MyModules {
    QStringList modules;
    static MyModules fromJson(const QJsonValue& value)
    {
        return {QStringList(JsonReader(value, QStringLiteral("MyModules")).list<QString>("modules"))};
    }
};

}  // namespace zazor_client_modules

QCoro::Task<QStringList> ZazorClient::myModules() const
{
    const auto answer = co_await makeRequest<zazor_client_modules::MyModules>("GET", Path("api/v1/me/modules"));
    co_return answer.modules;
}
