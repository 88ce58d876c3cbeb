/** An image with a light and a dark variant; the stylesheet shows the one of the active theme. */
export function ThemedImage({ light, dark, alt, height }: { light: string; dark: string; alt: string; height?: number }) {
  return (
    <>
      <img className="themed-image themed-image--light" src={light} alt={alt} height={height} />
      <img className="themed-image themed-image--dark" src={dark} alt={alt} height={height} />
    </>
  );
}

export const BrandLogo = ({ height = 44 }: { height?: number }) => (
  <ThemedImage light="/media/app/default-logo.svg" dark="/media/app/default-logo-dark.svg" alt="Tarvona" height={height} />
);
