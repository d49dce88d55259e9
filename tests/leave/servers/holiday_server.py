#!/usr/bin/env python3
"""Public-holiday SOAP responder (service Holiday, port HolidaySoap) for the
holiday lookup's tests.

GetNationalHolidays answers by year: 2024 -> three holidays (one without a
description, one with a municipality), 2025 -> two, 1999 -> none, any other
year -> a SOAP fault. A wrong SOAPAction is a fault too. Started with
"--auth USER:PASSWORD" it answers 401 unless the request carries that basic
authorisation. Prints "PORT <n>" once listening on 127.0.0.1.
"""
import base64
import http.server
import re
import sys
import xml.sax.saxutils as su

ENV = "http://schemas.xmlsoap.org/soap/envelope/"
NS = "http://feriados.test/"

HOLIDAYS = {
    "2024": [
        ("Confraternização Universal", "2024-01-01T00:00:00", "Dia Mundial da Paz", "National", None),
        ("Carnaval", "2024-02-13T00:00:00-03:00", None, "Optional", None),
        ("Tiradentes", "2024-04-21T00:00:00", "Inconfidência Mineira", "National", ("3550308", "São Paulo")),
    ],
    "2025": [
        ("Confraternização Universal", "2025-01-01T00:00:00", "Dia Mundial da Paz", "National", None),
        ("Natal", "2025-12-25T00:00:00", "Nascimento de Jesus", "National", None),
    ],
    "1999": [],
}


def envelope(inner):
    return ('<?xml version="1.0" encoding="utf-8"?><soap:Envelope xmlns:soap="%s"><soap:Body>%s</soap:Body>'
            '</soap:Envelope>' % (ENV, inner)).encode("utf-8")


def fault(text):
    return envelope("<soap:Fault><faultcode>soap:Server</faultcode><faultstring>%s</faultstring></soap:Fault>"
                    % su.escape(text))


def holiday(h):
    name, date, desc, kind, mun = h
    out = "<Holiday><Name>%s</Name><Date>%s</Date>" % (su.escape(name), date)
    if desc is not None:
        out += "<Description>%s</Description>" % su.escape(desc)
    out += "<Type>%s</Type>" % kind
    if mun:
        out += "<Municipality><Id>%s</Id><Name>%s</Name></Municipality>" % (mun[0], su.escape(mun[1]))
    return out + "</Holiday>"


class Handler(http.server.BaseHTTPRequestHandler):
    auth = None

    def log_message(self, *args):
        pass

    def reply(self, code, body):
        self.send_response(code)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", "0"))).decode("utf-8")
        if Handler.auth:
            expected = "Basic " + base64.b64encode(Handler.auth.encode("utf-8")).decode("ascii")
            if self.headers.get("Authorization") != expected:
                self.send_response(401)
                self.send_header("WWW-Authenticate", 'Basic realm="feriados"')
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
        action = (self.headers.get("SOAPAction") or "").strip('"')
        if action != NS + "GetNationalHolidays" or "<GetNationalHolidays" not in body:
            self.reply(500, fault("Operação desconhecida: %s" % action))
            return
        m = re.search(r"<(?:\w+:)?year>([^<]*)</(?:\w+:)?year>", body)
        year = m.group(1) if m else ""
        if year not in HOLIDAYS:
            self.reply(500, fault("Ano inválido: %s" % year))
            return
        items = "".join(holiday(h) for h in HOLIDAYS[year])
        self.reply(200, envelope('<GetNationalHolidaysResponse xmlns="%s"><GetNationalHolidaysResult>%s'
                                 "</GetNationalHolidaysResult></GetNationalHolidaysResponse>" % (NS, items)))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--auth":
        Handler.auth = sys.argv[2]
    srv = http.server.HTTPServer(("127.0.0.1", 0), Handler)
    print("PORT %d" % srv.server_address[1], flush=True)
    srv.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
