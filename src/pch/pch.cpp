// Builds the shared precompiled headers once; the targets reuse them.
