// Sockets on the loopback address for tests: a socket bound to a port the kernel
// chooses, ports free now, and whether something listens on one.
#pragma once

// A socket of `type` (SOCK_STREAM, SOCK_DGRAM) bound to a free port of 127.0.0.1, its
// port in `port`; -1 when none could be made.
int bind_loopback(int type, int& port);
// A port of 127.0.0.1 free now (bound, then closed again).
int free_tcp_port();
int free_udp_port();
bool tcp_listening(int port);
// A TCP socket connected to `port` of 127.0.0.1; -1 when nothing takes the connection.
int connect_loopback(int port);
