#!/usr/bin/env python3
"""FTP server for the network tests: user "talvane", password "segredo",
full rights on the folder given as the first argument. Listens on 127.0.0.1
on a free port and prints "PORT <n>" once ready."""
import logging
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    logging.basicConfig(level=logging.ERROR)
    authorizer = DummyAuthorizer()
    authorizer.add_user("talvane", "segredo", sys.argv[1], perm="elradfmwMT")
    handler = FTPHandler
    handler.authorizer = authorizer
    handler.banner = "servidor de testes"
    handler.auth_failed_timeout = 0.1  # answer a refused login at once
    server = FTPServer(("127.0.0.1", 0), handler)
    print("PORT %d" % server.address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
