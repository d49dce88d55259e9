#!/usr/bin/python3
"""Loopback stand-ins for the file repository and the CV site, for the tests.

    file-peers.py DIR FTP_PORT HTTP_PORT

Folders (created under DIR):
  repo/www            the repository site root (served over HTTP at /repo/)
  repo/public_html    the same folder under its second name
  cv/public_html/quelmarinto   the CV site (served over HTTP at /cv/)

FTP accounts (password "senha-<name>"):
  repoa  home repo/   sees the site root as /www and /public_html
  repob  home repo/www (logs in at the site root)
  fotos  home cv/     the CV site's photo folder lies at /public_html/quelmarinto/app/resources/fotos

HTTP serves files as they are (index.php included) and answers 404 for
missing ones. Under /curto/ it serves the files of /repo/ announcing more
bytes than it sends, then closes: a transfer that breaks off. Prints
"ready FTP_PORT HTTP_PORT" on stdout once both servers listen; a port given as
0 is chosen by the kernel.
"""
import os
import sys
import threading
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import unquote, urlsplit

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

base = os.path.abspath(sys.argv[1])
ftp_port = int(sys.argv[2])
http_port = int(sys.argv[3])

repo = os.path.join(base, "repo")
site = os.path.join(repo, "www")
cv = os.path.join(base, "cv")
cvsite = os.path.join(cv, "public_html", "quelmarinto")
for d in (os.path.join(site, "quelmarinto", "RepositorioCurriculoCandidato"),
          os.path.join(site, "quelmarinto", "RepositorioPF"),
          os.path.join(cvsite, "app", "resources", "fotos"),
          os.path.join(cvsite, "assinatura_curriculum_empresas")):
    os.makedirs(d, exist_ok=True)
alias = os.path.join(repo, "public_html")
if not os.path.lexists(alias):
    os.symlink("www", alias)

authorizer = DummyAuthorizer()
authorizer.add_user("repoa", "senha-repoa", repo, perm="elradfmw")
authorizer.add_user("repob", "senha-repob", site, perm="elradfmw")
authorizer.add_user("fotos", "senha-fotos", cv, perm="elradfmw")


class Handler(FTPHandler):
    permit_foreign_addresses = False


Handler.authorizer = authorizer
Handler.passive_ports = None
Handler.banner = "talvane test repository"
ftp = FTPServer(("127.0.0.1", ftp_port), Handler)

roots = {"repo": site, "cv": cvsite}


class Static(SimpleHTTPRequestHandler):
    extensions_map = {**SimpleHTTPRequestHandler.extensions_map, ".php": "text/plain"}

    def translate_path(self, path):
        parts = [unquote(p) for p in urlsplit(path).path.split("/") if p]
        if not parts or parts[0] not in roots or any(p in ("..", ".") or "/" in p for p in parts[1:]):
            return os.path.join(base, "__missing__")
        return os.path.join(roots[parts[0]], *parts[1:])

    def do_GET(self):
        if not self.path.startswith("/curto/"):
            return super().do_GET()
        caminho = self.translate_path("/repo/" + self.path[len("/curto/"):])
        if not os.path.isfile(caminho):
            return self.send_error(404)
        with open(caminho, "rb") as f:
            corpo = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(corpo) + 1000))
        self.end_headers()
        self.wfile.write(corpo)
        self.wfile.flush()
        self.close_connection = True

    def list_directory(self, path):
        self.send_error(404)
        return None

    def log_message(self, *args):
        pass


http = ThreadingHTTPServer(("127.0.0.1", http_port), Static)
threading.Thread(target=http.serve_forever, daemon=True).start()
print("ready %d %d" % (ftp.socket.getsockname()[1], http.server_address[1]), flush=True)
ftp.serve_forever(handle_exit=True)
