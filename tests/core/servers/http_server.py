#!/usr/bin/env python3
"""HTTP and SOAP responder for the network tests.

Listens on 127.0.0.1 on a free port and prints "PORT <n>" once ready; with
"--tls CERT KEY" it speaks https. Paths:
  GET  /ok /binary /agent /redirect /notfound /error /short /slow /auth
       /redirect-to?u=URL   a 302 to URL (also for a POST)
  POST /soap   a SOAP 1.1 responder whose answer depends on the operation:
       Eco      echoes the SOAPAction, the operation and its arguments
       Falha    a SOAP fault with HTTP 500
       Quebrado malformed XML with status 200
       Erro503  a plain-text 503 without a fault
       Dois     two return elements
       Vazio    an empty response element
       NaoSoap  well-formed XML that is no SOAP envelope
"""
import base64
import ssl
import sys
import urllib.parse
import time
import xml.etree.ElementTree as ET
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from xml.sax.saxutils import escape

SOAP_ENV = "http://schemas.xmlsoap.org/soap/envelope/"
BINARY = bytes(range(256)) * 400


def envelope(inner):
    return ('<?xml version="1.0" encoding="utf-8"?>'
            '<soap:Envelope xmlns:soap="%s"><soap:Body>%s</soap:Body></soap:Envelope>' % (SOAP_ENV, inner)).encode("utf-8")


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def reply(self, code, body, ctype="application/octet-stream", headers=None):
        self.send_response(code)
        self.send_header("Content-Type", ctype)
        self.send_header("Content-Length", str(len(body)))
        for k, v in (headers or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        p = self.path
        if p == "/ok":
            self.reply(200, "conteúdo do arquivo\n".encode("utf-8"), "text/plain; charset=utf-8")
        elif p == "/binary":
            self.reply(200, BINARY)
        elif p == "/agent":
            self.reply(200, self.headers.get("User-Agent", "").encode("utf-8"), "text/plain")
        elif p == "/redirect":
            self.reply(302, b"", headers={"Location": "/ok"})
        elif p.startswith("/redirect-to?"):
            target = urllib.parse.parse_qs(p.split("?", 1)[1]).get("u", [""])[0]
            self.reply(302, b"", headers={"Location": target})
        elif p == "/notfound":
            self.reply(404, b"<html><body>Not Found</body></html>", "text/html")
        elif p == "/error":
            self.reply(500, b"<html><body>Internal error</body></html>", "text/html")
        elif p == "/short":
            # Promises 1000 bytes, sends 10 and hangs up.
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
        elif p == "/slow":
            time.sleep(5)
            self.reply(200, b"tarde demais")
        elif p == "/auth":
            expected = "Basic " + base64.b64encode(b"talvane:segredo").decode()
            if self.headers.get("Authorization") == expected:
                self.reply(200, b"autorizado")
            else:
                self.reply(401, b"nao autorizado", headers={"WWW-Authenticate": 'Basic realm="t"'})
        else:
            self.reply(404, b"")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        if self.path.startswith("/redirect-to?"):
            self.do_GET()
            return
        if self.path != "/soap":
            self.reply(404, b"")
            return
        root = ET.fromstring(body)
        op_el = list(root.find("{%s}Body" % SOAP_ENV))[0]
        op_tag = op_el.tag
        op = op_tag.split("}")[-1]
        ns = op_tag[1:].split("}")[0] if op_tag.startswith("{") else ""
        args = ";".join("%s=%s" % (c.tag, c.text or "") for c in op_el)
        action = self.headers.get("SOAPAction", "")
        ctype = "text/xml; charset=utf-8"
        if op == "Eco":
            text = "%s|%s|%s" % (action, op_tag, args)
            self.reply(200, envelope('<EcoResponse xmlns="%s"><EcoResult>%s</EcoResult></EcoResponse>' % (ns, escape(text))), ctype)
        elif op == "Falha":
            self.reply(500, envelope("<soap:Fault><faultcode>soap:Server</faultcode>"
                                     "<faultstring>CEP não encontrado</faultstring></soap:Fault>"), ctype)
        elif op == "Quebrado":
            self.reply(200, b"<soap:Envelope xmlns:soap='%s'><soap:Body><QuebradoResponse>" % SOAP_ENV.encode(), ctype)
        elif op == "Erro503":
            self.reply(503, "Serviço indisponível".encode("utf-8"), "text/plain; charset=utf-8")
        elif op == "Dois":
            self.reply(200, envelope('<DoisResponse xmlns="%s"><a>1</a><b>2</b></DoisResponse>' % ns), ctype)
        elif op == "Vazio":
            self.reply(200, envelope('<VazioResponse xmlns="%s"/>' % ns), ctype)
        elif op == "NaoSoap":
            self.reply(200, b"<html><body>pagina</body></html>", "text/html")
        else:
            self.reply(400, b"operacao desconhecida")


class Server(ThreadingHTTPServer):
    daemon_threads = True


def main():
    server = Server(("127.0.0.1", 0), Handler)
    if len(sys.argv) == 4 and sys.argv[1] == "--tls":
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
