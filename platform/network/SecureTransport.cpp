#include "platform/network/SecureTransport.h"

#include "platform/network/NetworkModule.h"

// The set-up is the network module's, done as it is loaded aside.
QCoro::Task<> SecureTransport::prepared()
{
    co_await NetworkModule::prepared();
}
