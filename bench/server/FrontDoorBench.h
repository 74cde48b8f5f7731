#pragma once

namespace brackmoor {

/// Three servers on a scratch PostgreSQL behind the proxy with the operator's own configuration: the share of requests
/// refused to players behind one address, and a read's time while one server is hung, beside a bare ping through the
/// proxy.
void measureFrontDoor();

}  // namespace brackmoor
