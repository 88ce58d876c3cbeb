// Drives the sandbox's event socket with the real socket.io client, as the
// panel does: websocket transport, connect_app, socket_info with an ack, pings
// kept up, and an event pushed through the OMR API.
// usage: node socketio_client.cjs <socket.io-client dir> <origin> <token>
const [, , clientDir, origin, token] = process.argv;
const { io } = require(clientDir);

const fail = (why) => { console.log(JSON.stringify({ ok: false, why })); process.exit(1); };
const timer = setTimeout(() => fail('timeout'), 8000);
const socket = io(origin, { transports: ['websocket'], reconnection: false });
const seen = { connectApp: null, ack: null, pushed: null, disconnects: 0 };

socket.on('connect_error', (e) => fail('connect_error ' + e.message));
socket.on('disconnect', (reason) => { seen.disconnects += 1; if (!seen.pushed) fail('disconnect ' + reason); });
socket.on('connect_app', (id) => { seen.connectApp = id; });
socket.on('listenWebQrCode', (payload) => {
  seen.pushed = payload;
  clearTimeout(timer);
  const id = socket.id;
  socket.close();
  console.log(JSON.stringify({ ok: true, id, ...seen }));
  process.exit(0);
});
socket.on('connect', () => {
  socket.emit('socket_info', { name: 'Ayşe', surname: 'Yılmaz' }, async (ack) => {
    seen.ack = ack;
    // Outlive several ping intervals before asking for the pushed event.
    await new Promise((r) => setTimeout(r, 1200));
    const res = await fetch(origin + '/omr/v1/sandbox/socket/emit', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: 'Bearer ' + token },
      body: JSON.stringify({ socket_id: socket.id, event: 'listenWebQrCode', data: { uniqueKey: 'token_1766268000000' } }),
    });
    if (res.status !== 200) fail('emit status ' + res.status);
  });
});
