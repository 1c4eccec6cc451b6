#pragma once

// How an exchange failed below HTTP, in the program's own terms, so that
// the code that tells failures apart needs no network library. The values
// are those the network layer reports, number for number: a failure logged
// or reported reads as it did.
enum class NetworkFailure : int {
    none = 0,

    // The connection to the destination.
    connectionRefused = 1,
    remoteHostClosed,
    hostNotFound,
    timeout,
    cancelled,
    sslHandshakeFailed,
    temporaryNetworkFailure,
    networkSessionFailed,
    backgroundRequestNotAllowed,
    tooManyRedirects,
    insecureRedirect,
    unknownNetwork = 99,

    // The proxy.
    proxyConnectionRefused = 101,
    proxyConnectionClosed,
    proxyNotFound,
    proxyTimeout,
    proxyAuthenticationRequired,
    unknownProxy = 199,

    // What the network layer derives from an HTTP answer.
    contentAccessDenied = 201,
    contentOperationNotPermitted,
    contentNotFound,
    authenticationRequired,
    contentReSend,
    contentConflict,
    contentGone,
    unknownContent = 299,

    // The protocol.
    protocolUnknown = 301,
    protocolInvalidOperation,
    protocolFailure = 399,

    // What the network layer derives from a server's failing answer.
    internalServer = 401,
    operationNotImplemented,
    serviceUnavailable,
    unknownServer = 499,
};

// The failures that come from an HTTP answer are still answers: the others
// mean the exchange failed below HTTP.
constexpr bool failedBelowHttp(NetworkFailure failure)
{
    if (failure == NetworkFailure::none)
        return false;
    return int(failure) < 200 || failure == NetworkFailure::protocolUnknown
        || failure == NetworkFailure::protocolFailure;
}
