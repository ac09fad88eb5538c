// A real socket.io 4 server for the client tests, driven by its parent over stdin and stdout.
//
//   node socketio_server.js [--port N] [--ping-interval MS] [--ping-timeout MS]
//
// Prints "listening <port>" whenever it (re)starts listening; port 0 picks a free one once and
// every restart keeps it. It also prints "connection <nsp>" and "disconnect <nsp> <reason>" for
// every client of a namespace. Every namespace accepts connections, except those whose name starts
// with "/refused": their middleware fails the connection with an error carrying data.
//
// Events a client may send:
//   "echo"      (...args, ack)   the ack answers with the same arguments
//   "emit_back" (event, ...args) the server emits event with args to this client
//   "handshake" (ack)            the ack answers with the handshake's request headers
//   "stats"     (ack)            the ack answers with {pongs} counted on this connection
//
// Commands, one JSON object a line on stdin, each answered by a line on stdout:
//   {"cmd":"emit","nsp":"/x","event":"e","args":[...]}  -> "emitted"   (to every client of nsp)
//   {"cmd":"disconnect","nsp":"/x"}                     -> "disconnected" (namespace-level kick)
//   {"cmd":"raw","nsp":"/x","packet":"2/y,[\"e\"]"}     -> "written"  (the Socket.IO packet as
//                                                          it stands, on the connection of every
//                                                          client of nsp: one of another
//                                                          namespace, say, which the server
//                                                          itself never sends there)
//   {"cmd":"stall","ms":N}   blocks the event loop N ms  -> "stalling", "stalled" (no pings
//                                                          meanwhile)
//   {"cmd":"headers","nsp":"/x"}  -> "headers {...}"    (the handshake's request headers of the
//                                                        namespace's latest connection, or {})
//   {"cmd":"stop"} -> "stopped";  {"cmd":"start"} -> "listening <port>"
//   {"cmd":"restart"} -> "stopped" then "listening <port>"
//   {"cmd":"drop"} -> "dropped"  (closes every client's connection, still listening: a client
//                                 that reconnects at once gets through)
// Closing stdin ends the process.
"use strict";

const http = require("node:http");
const readline = require("node:readline");
const { Server } = require("socket.io");

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at >= 0 ? Number(process.argv[at + 1]) : fallback;
}

let port = option("--port", 0);
const pingInterval = option("--ping-interval", 25000);
const pingTimeout = option("--ping-timeout", 20000);

let io = null;
const latestHeaders = new Map();

function attachHandlers(socket) {
  console.log(`connection ${socket.nsp.name}`);
  latestHeaders.set(socket.nsp.name, socket.handshake.headers);
  socket.on("disconnect", (reason) => console.log(`disconnect ${socket.nsp.name} ${reason}`));
  let pongs = 0;
  socket.conn.on("packet", (packet) => {
    if (packet.type === "pong") pongs += 1;
  });
  socket.on("echo", (...args) => {
    const ack = typeof args[args.length - 1] === "function" ? args.pop() : null;
    if (ack) ack(...args);
  });
  socket.on("emit_back", (event, ...args) => socket.emit(event, ...args));
  socket.on("handshake", (ack) => ack(socket.handshake.headers));
  socket.on("stats", (ack) => ack({ pongs }));
}

function refuseSome(socket, next) {
  if (socket.nsp.name.startsWith("/refused")) {
    const error = new Error("not authorised");
    error.data = { reason: "refused by the test server" };
    next(error);
    return;
  }
  next();
}

function start(done) {
  const server = http.createServer();
  io = new Server(server, { pingInterval, pingTimeout });
  io.on("connection", attachHandlers);
  const sites = io.of(/^\/[\w.\-]+$/);
  sites.use(refuseSome);
  sites.on("connection", attachHandlers);
  server.listen(port, "127.0.0.1", () => {
    port = server.address().port;
    console.log(`listening ${port}`);
    if (done) done();
  });
}

function stop(done) {
  if (!io) {
    console.log("stopped");
    done();
    return;
  }
  const closing = io;
  io = null;
  closing.close(() => {
    console.log("stopped");
    done();
  });
}

function run(command) {
  switch (command.cmd) {
    case "emit":
      if (io) io.of(command.nsp || "/").emit(command.event, ...(command.args || []));
      console.log("emitted");
      break;
    case "disconnect":
      if (io) io.of(command.nsp || "/").disconnectSockets(false);
      console.log("disconnected");
      break;
    case "raw":
      if (io) {
        for (const socket of io.of(command.nsp || "/").sockets.values()) {
          socket.conn.write(command.packet);
        }
      }
      console.log("written");
      break;
    case "headers":
      console.log(`headers ${JSON.stringify(latestHeaders.get(command.nsp || "/") || {})}`);
      break;
    case "stall": {
      console.log("stalling");
      const until = Date.now() + command.ms;
      while (Date.now() < until) {
        // Busy on purpose: nothing else runs, so no ping goes out.
      }
      console.log("stalled");
      break;
    }
    case "drop":
      // Each engine connection, not the engine: closing that would stop new WebSockets too.
      if (io) for (const client of Object.values(io.engine.clients)) client.close(true);
      console.log("dropped");
      break;
    case "stop":
      stop(() => {});
      break;
    case "start":
      if (io) console.log(`listening ${port}`);
      else start();
      break;
    case "restart":
      stop(() => start());
      break;
    default:
      console.log(`unknown command ${command.cmd}`);
  }
}

const input = readline.createInterface({ input: process.stdin });
input.on("line", (line) => {
  if (line.trim()) run(JSON.parse(line));
});
input.on("close", () => process.exit(0));

start();
