/*
 * Turns a launch request into one compact JSON line and back. Unknown keys are ignored on reading,
 * and a missing code stays missing.
 */
#include "startup/LaunchRequest.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

namespace {

const QString CodeKey = QStringLiteral("code");

} // namespace

std::string EncodeLaunchRequest(const TLaunchRequest& request)
{
    QJsonObject object;
    if (request.Code) {
        object.insert(CodeKey, QString::fromStdString(*request.Code));
    }
    // Compact JSON has no line breaks of its own, so the appended one is the only end of the line.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString() + "\n";
}

std::optional<TLaunchRequest> DecodeLaunchRequest(std::string_view line)
{
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(line.data(), static_cast<qsizetype>(line.size())), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    TLaunchRequest request;
    const QJsonValue code = document.object().value(CodeKey);
    if (code.isString()) {
        request.Code = code.toString().toStdString();
    } else if (!code.isUndefined()) {
        return std::nullopt;
    }
    return request;
}
