// The seam every layer above the capture may use.
