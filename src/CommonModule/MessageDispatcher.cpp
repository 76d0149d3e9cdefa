#include "MessageDispatcher.h"

#include "MessageCenter.h"

MessageDispatcher::MessageDispatcher() : m_alive(std::make_shared<bool>(true)) {}

MessageDispatcher::MessageDispatcher(const MessageDispatcher &other)
    : receiveAlways(other.receiveAlways), m_alive(std::make_shared<bool>(true))
{
}

MessageDispatcher &MessageDispatcher::operator=(const MessageDispatcher &other)
{
    // A copy is a listener of its own; registration is not copied.
    receiveAlways = other.receiveAlways;
    return *this;
}

MessageDispatcher::~MessageDispatcher()
{
    *m_alive = false;
    if (MessageCenter *center = MessageCenter::existingInstance())
        center->removeListener(this);
}
