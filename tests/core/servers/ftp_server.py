#!/usr/bin/env python3
"""FTP server for the network tests: user "talvane", password "segredo",
full rights on the folder given as the first argument. Listens on 127.0.0.1
on a free port and prints "PORT <n>" once ready. A second argument makes it
take a file's data and keep it but never end the transfer's final reply
("226"), so that the client waits on the control connection:
  mudo-226   the reply is never sent
  gota-226   the reply comes one byte every 0.2 s and never ends
"""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


class SemRespostaFinal(FTPHandler):
    gota = False
    _gotejando = None

    def respond(self, resp, *args, **kwargs):
        if not resp.startswith("226"):
            super().respond(resp, *args, **kwargs)
        elif self.gota and self._gotejando is None:
            self.push("2")
            self._gotejando = self.ioloop.call_every(0.2, lambda: self.push("2"))

    def on_close(self):
        if self._gotejando is not None:
            self._gotejando.cancel()
        super().on_close()


class GotaFinal(SemRespostaFinal):
    gota = True


def main():
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user("talvane", "segredo", sys.argv[1], perm="elradfmwMT")
    handler = {"mudo-226": SemRespostaFinal, "gota-226": GotaFinal}.get(sys.argv[2] if len(sys.argv) > 2 else "", FTPHandler)
    handler.authorizer = authorizer
    handler.banner = "servidor de testes"
    handler.auth_failed_timeout = 0.1  # answer a refused login at once
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
