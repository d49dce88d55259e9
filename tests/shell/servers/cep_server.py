#!/usr/bin/env python3
"""Postal-code SOAP responder for the main data module's tests.

traz_cep answers with "#"-separated parts: 01310100 -> four parts,
01310101 -> the same with a trailing "#", 00000000 -> empty, 99999999 -> a fault,
anything else -> a reply that is not SOAP.
Prints "PORT <n>" once listening on 127.0.0.1.
"""
import http.server
import re
import sys
import xml.sax.saxutils as su

ENV = "http://schemas.xmlsoap.org/soap/envelope/"


def envelope(inner):
    return ('<?xml version="1.0" encoding="UTF-8"?><SOAP-ENV:Envelope xmlns:SOAP-ENV="%s">'
            '<SOAP-ENV:Body>%s</SOAP-ENV:Body></SOAP-ENV:Envelope>' % (ENV, inner)).encode("utf-8")


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
        m = re.search(r"<cep[^>]*>([^<]*)</cep>", body)
        cep = m.group(1) if m else ""
        answers = {
            "01310100": "Avenida#Paulista#São Paulo#SP",
            "01310101": "Avenida##Paulista#São Paulo#SP#",
            "00000000": "",
        }
        if cep == "99999999":
            out = envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                           "<faultstring>CEP inexistente</faultstring></SOAP-ENV:Fault>")
            code = 500
        elif cep in answers:
            out = envelope('<ns1:traz_cepResponse xmlns:ns1="urn:calcula_frete"><return>%s</return>'
                           "</ns1:traz_cepResponse>" % su.escape(answers[cep]))
            code = 200
        else:
            out = b"<html>not soap</html>"
            code = 200
        self.send_response(code)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(out)))
        self.end_headers()
        self.wfile.write(out)


def main():
    srv = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % srv.server_address[1], flush=True)
    srv.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
