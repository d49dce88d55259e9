#!/usr/bin/env python3
"""HTTP responder whose answers do not end, for the caps and time limits of
the network tests. Listens on 127.0.0.1 on a free port and prints "PORT <n>"
once ready. Any GET or POST (a SOAP call too) is answered 200 by:
  /anunciado   a Content-Length of 1 GiB, then bytes as fast as they go
  /gota        one byte every 0.2 s (a transfer above any speed floor that
               never ends)
  anything else  an XML answer without a length that never closes
Every answer stops by itself after 256 MiB or 30 s, so a client that does not
stop it still sees an end.
"""
import sys
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

LIMITE_BYTES = 256 << 20
LIMITE_S = 30
BLOCO = b"x" * 65536


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def responde(self):
        if self.command == "POST":
            self.rfile.read(int(self.headers.get("Content-Length", "0")))
        self.send_response(200)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        if self.path.startswith("/anunciado"):
            self.send_header("Content-Length", str(1 << 30))
        self.end_headers()
        inicio = time.monotonic()
        enviados = 0
        try:
            if self.path.startswith("/gota"):
                while time.monotonic() - inicio < LIMITE_S:
                    self.wfile.write(b"x")
                    self.wfile.flush()
                    time.sleep(0.2)
                return
            self.wfile.write(b'<?xml version="1.0"?><soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/">'
                             b"<soap:Body><r>")
            while enviados < LIMITE_BYTES and time.monotonic() - inicio < LIMITE_S:
                self.wfile.write(BLOCO)
                enviados += len(BLOCO)
        except (BrokenPipeError, ConnectionResetError):
            pass

    do_GET = responde
    do_POST = responde


class Server(ThreadingHTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
